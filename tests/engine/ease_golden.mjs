// Prints reference ease values from d3-ease, one "Name t value" line each, for EaseTest.
// Usage: node ease_golden.mjs <path to d3-ease.mjs>
const d3 = await import(process.argv[2]);
const back = 1.70158;
const curves = {
  Linear: d3.easeLinear,
  InQuad: d3.easeQuadIn, OutQuad: d3.easeQuadOut, InOutQuad: d3.easeQuadInOut,
  InCubic: d3.easeCubicIn, OutCubic: d3.easeCubicOut, InOutCubic: d3.easeCubicInOut,
  InQuart: d3.easePolyIn.exponent(4), OutQuart: d3.easePolyOut.exponent(4), InOutQuart: d3.easePolyInOut.exponent(4),
  InExpo: d3.easeExpIn, OutExpo: d3.easeExpOut, InOutExpo: d3.easeExpInOut,
  InSine: d3.easeSinIn, OutSine: d3.easeSinOut, InOutSine: d3.easeSinInOut,
  // The in-out back curve overshoots by 1.525 times the in and out ones.
  InBack: d3.easeBackIn.overshoot(back), OutBack: d3.easeBackOut.overshoot(back),
  InOutBack: d3.easeBackInOut.overshoot(back * 1.525),
  InBounce: d3.easeBounceIn, OutBounce: d3.easeBounceOut, InOutBounce: d3.easeBounceInOut,
};
const ts = [0.001, 0.333, 0.5, 0.667, 0.999];
for (let i = 0; i <= 20; ++i) ts.push(i / 20);
for (const [name, f] of Object.entries(curves))
  for (const t of ts) console.log(`${name} ${t} ${f(t)}`);
