/*
 * Reads, stores and deletes secrets through libsecret's blocking calls, each run under a Deadline
 * whose watchdog thread can cancel it. connect() hands out a store only after three steps: the
 * environment names a session bus, the Secret Service name has an owner there, and one real lookup
 * comes back without an error. From then on get, put and remove are independent of each other,
 * sharing the schema and the time limit, and turn a libsecret error into a log line and an empty
 * or false result.
 */
#include "engine/services/KeyringSecretStore.h"

#include <fmt/format.h>
#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/Log.h"

namespace engine {

namespace {

const SecretSchema* schema() {
    // libsecret matches the schema name along with the attributes, so changing the name or an
    // attribute would make secrets already stored impossible to find. The entry with the null name
    // ends the attribute list.
    static const SecretSchema value = {
        "club.ferro.Secret",
        SECRET_SCHEMA_NONE,
        {{"app", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &value;
}

// Runs a blocking libsecret call with a cancellable that a watchdog thread cancels when the deadline passes.
class Deadline {
  public:
    explicit Deadline(int ms) : cancellable(g_cancellable_new()) {
        // Started in the body, when the mutex, condition variable and flag the thread uses are
        // already constructed.
        watchdog = std::thread([this, ms] {
            std::unique_lock lock(mutex);
            // The predicate covers a call that ends before this thread starts waiting: finished is
            // then already true and nothing is cancelled.
            if (!wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return finished; })) {
                g_cancellable_cancel(cancellable);
            }
        });
    }
    ~Deadline() {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        wake.notify_all();
        // The join must come before the unref, since the watchdog may still be inside
        // g_cancellable_cancel.
        watchdog.join();
        g_object_unref(cancellable);
    }
    GCancellable* get() const { return cancellable; }

  private:
    GCancellable* cancellable;
    std::mutex mutex;
    std::condition_variable wake;
    bool finished = false;
    std::thread watchdog;
};

// Copies the message before freeing the error, and leaves the caller's pointer null so that it can
// be used again.
std::string takeError(GError*& error) {
    std::string text = error ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

// A session bus exists when its address is given, or at the standard per-user socket. Without either GLib would try
// to autolaunch a bus, which can leave a daemon behind: refuse that here.
bool sessionBusConfigured() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // With an error code, exists() answers false for an unreadable path instead of throwing. A
    // runtime folder /run/user/1000 is checked as /run/user/1000/bus.
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

bool secretServiceRunning(int deadlineMs) {
    GError* error = nullptr;
    // One deadline spans both calls below, so time spent reaching the bus is taken from what the
    // question may use.
    Deadline deadline(deadlineMs);
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, deadline.get(), &error);
    if (!bus) {
        Log::info("keyring: no session bus: " + takeError(error));
        return false;
    }
    // Asks the bus itself who owns the name, which does not start the service. The call takes over
    // the floating argument variant, so only the reply needs an unref.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
        deadlineMs, deadline.get(), &error);
    g_object_unref(bus);
    if (!reply) {
        Log::info("keyring: session bus did not answer: " + takeError(error));
        return false;
    }
    // The "b" format writes a whole gboolean, which is wider than a C++ bool.
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

}  // namespace

std::unique_ptr<KeyringSecretStore> KeyringSecretStore::connect(int deadlineMs) {
    // The environment check comes first so that GLib is not asked for a bus when none is
    // configured. The lookup below gets a fresh deadline, so connect() can take about twice
    // deadlineMs.
    if (!sessionBusConfigured() || !secretServiceRunning(deadlineMs)) return nullptr;
    GError* error = nullptr;
    Deadline deadline(deadlineMs);
    gchar* probe = secret_password_lookup_sync(schema(), deadline.get(), &error, "app", APP_ID, "key",
                                               "engine.keyring-probe", nullptr);
    // Only an error counts as failure: a null probe without one means the service answered that it
    // has no such secret.
    if (error) {
        Log::info("keyring: Secret Service did not answer: " + takeError(error));
        return nullptr;
    }
    if (probe) secret_password_free(probe);
    return std::unique_ptr<KeyringSecretStore>(new KeyringSecretStore(deadlineMs));
}

std::optional<std::string> KeyringSecretStore::get(const std::string& key) {
    GError* error = nullptr;
    Deadline deadline(deadlineMs);
    gchar* value =
        secret_password_lookup_sync(schema(), deadline.get(), &error, "app", APP_ID, "key", key.c_str(), nullptr);
    // A null value stands for both a failure and a missing key; only the error tells them apart,
    // so a missing key is not logged.
    if (error) {
        Log::warning(fmt::format("keyring: reading \"{}\" failed: {}", key, takeError(error)));
        return std::nullopt;
    }
    if (!value) return std::nullopt;
    std::string result(value);
    secret_password_free(value);
    return result;
}

bool KeyringSecretStore::put(const std::string& key, const std::string& value) {
    GError* error = nullptr;
    Deadline deadline(deadlineMs);
    std::string label = fmt::format("Ferro Club: {}", key);
    // An item with the same app and key attributes is replaced, so each key keeps one value. The
    // label is only what keyring tools display; lookups do not use it.
    gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                                                 deadline.get(), &error, "app", APP_ID, "key", key.c_str(), nullptr);
    if (!stored) {
        Log::error(fmt::format("keyring: storing \"{}\" failed: {}", key, takeError(error)));
        return false;
    }
    return true;
}

bool KeyringSecretStore::remove(const std::string& key) {
    GError* error = nullptr;
    Deadline deadline(deadlineMs);
    // The return value is passed over because it is also false when nothing matched. Removing an
    // absent key therefore counts as success.
    secret_password_clear_sync(schema(), deadline.get(), &error, "app", APP_ID, "key", key.c_str(), nullptr);
    if (error) {
        Log::error(fmt::format("keyring: removing \"{}\" failed: {}", key, takeError(error)));
        return false;
    }
    return true;
}

}  // namespace engine
