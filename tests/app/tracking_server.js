// A real Socket.IO server for the tracking tests. Arguments: the folder of the npm test peers, the Engine.IO path
// (such as /socket.io/track) and the namespace (such as /track). It listens on an ephemeral loopback port and
// writes one JSON line per happening to stdout: {"type":"listening","port":n} first, then "connect", "event"
// (with the event name and its arguments) and "disconnect". On connection it sends the client one event,
// "event" with the argument "welcome".
const path = require('path');
const http = require('http');
const [peers, enginePath, namespace] = process.argv.slice(2);
const { Server } = require(path.join(peers, 'socket.io'));

const say = (line) => process.stdout.write(JSON.stringify(line) + '\n');
const server = http.createServer();
const io = new Server(server, { path: enginePath, transports: ['polling'], pingInterval: 200, pingTimeout: 2000 });
io.of(namespace).on('connection', (socket) => {
  say({ type: 'connect', ns: socket.nsp.name });
  socket.onAny((event, ...args) => say({ type: 'event', event, args }));
  socket.on('disconnect', (reason) => say({ type: 'disconnect', reason }));
  socket.emit('event', 'welcome');
});
server.listen(0, '127.0.0.1', () => say({ type: 'listening', port: server.address().port }));
process.on('SIGTERM', () => process.exit(0));
