/*
 * Runs every office call on one worker thread and connects that thread to a LibreOffice process
 * through a named pipe and a URP bridge, starting the office when nothing answers on the pipe. Run
 * and Post put a shared Task on the queue; Loop takes tasks one at a time and hands each answer
 * back through the task's own mutex and condition variable, while RunFor waits with the timeout
 * and disconnects when it runs out. Connect is itself such a task: ConnectOnOfficeThread builds
 * the Bridge and publishes it in bridge_, which every other thread reads under mutex_. Each
 * finished call marks a burst, and Loop runs the pause work once the burst ends, either after
 * reportPause_ with no call or when the main thread's event loop sets endNow_ through EndBurst.
 */
#include "writer/OfficeSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <rtl/bootstrap.hxx>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "writer/UnoText.h"

extern char** environ;

namespace velars {

namespace uno = com::sun::star::uno;
namespace lang = com::sun::star::lang;
namespace css = com::sun::star;
using Clock = std::chrono::steady_clock;

namespace {

// The process's own UNO context, bootstrapped once from the office
// installation's type libraries; it lives as long as the process.
uno::Reference<uno::XComponentContext> LocalContext(const OfficeOptions& options) {
    // The mutex makes the bootstrap happen once even when two threads call at the same moment;
    // only the first successful call's options are used.
    static std::mutex mutex;
    // A heap Reference that is never freed, so no static destructor releases the context at
    // process exit.
    static uno::Reference<uno::XComponentContext>* context = nullptr;
    const std::lock_guard lock(mutex);
    if (context == nullptr) {
        // <installation>/program/soffice: the URE's bootstrap file lies beside it.
        const QString folder =
            options.programFolder.isEmpty()
                ? QFileInfo(QFileInfo(options.program).canonicalFilePath()).absolutePath()
                : options.programFolder;
        const QString fundamental = QDir(folder).filePath(QStringLiteral("fundamentalrc"));
        // Throwing here leaves `context` null, so a later call tries again, perhaps with other
        // options.
        if (!QFileInfo::exists(fundamental)) throw OfficeFailure{CO_E_SERVER_EXEC_FAILURE};
        // Set before bootstrapping so that defaultBootstrap_InitialComponentContext reads the
        // installation's fundamentalrc and its type libraries.
        rtl::Bootstrap::set(OUString("URE_BOOTSTRAP"),
                            ToOUString(QStringLiteral("vnd.sun.star.pathname:") + fundamental));
        context = new uno::Reference<uno::XComponentContext>(
            cppu::defaultBootstrap_InitialComponentContext());
    }
    return *context;
}

// Notes the bridge's end (the office quit, the pipe broke, or we disposed it).
class BridgeListener : public cppu::WeakImplHelper1<lang::XEventListener> {
public:
    explicit BridgeListener(std::shared_ptr<std::atomic<bool>> alive) : alive_(std::move(alive)) {}
    // Only an atomic store: this may be called on a thread of the bridge, and it takes no lock of
    // the session.
    void SAL_CALL disposing(const lang::EventObject&) override { *alive_ = false; }

private:
    // Shared with the Bridge struct, so the flag stays valid for as long as either the listener or
    // the bridge holds it.
    std::shared_ptr<std::atomic<bool>> alive_;
};

// Starts the office in a session of its own (so that no signal meant for the
// calculator reaches it), its output discarded. The pid, or -1.
pid_t StartOffice(const OfficeOptions& options, const QString& pipe) {
    QStringList arguments{options.program, QStringLiteral("--accept=pipe,name=%1;urp;").arg(pipe),
                          QStringLiteral("--nologo"), QStringLiteral("--nodefault")};
    arguments += options.extraArguments;
    // Keeps the encoded bytes alive until posix_spawn returns, since argv points into their
    // buffers.
    std::vector<QByteArray> encoded;
    for (const QString& argument : arguments) encoded.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : encoded) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptors 0, 1 and 2 of the child are reopened on /dev/null; the parent's descriptors are
    // left untouched.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // As a session leader the child's pid is also its process group id, which lets giveUp kill the
    // whole group with kill(-child).
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    // posix_spawn, not posix_spawnp: the program is taken as a path with no PATH search, and the
    // result is an error number rather than errno.
    const int failed = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return failed ? -1 : pid;
}

// Waits for the office's first process in the background, so that it leaves
// no zombie behind when it ends while the calculator runs.
void ReapLater(pid_t pid) {
    // The detached thread blocks in waitpid until the child ends; nothing waits for the thread
    // itself.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

// Shared by the caller and the office thread, so after a timeout either side can drop its pointer
// first.
struct OfficeSession::Task {
    Work work;
    bool call = true;  // a call of the calculator's, not posted work
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // Set by RunFor on a timeout, under `mutex`; Loop skips a task it has not started yet.
    bool abandoned = false;
    OfficeAnswer answer;
};

struct OfficeSession::Bridge {
    uno::Reference<lang::XComponent> component;
    uno::Reference<uno::XComponentContext> context;
    uno::Reference<css::frame::XDesktop2> desktop;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    // Set only once the desktop exists; IsConnected needs it, while Desktop and Context check only
    // `alive`.
    bool ready = false;
};

OfficeSession::OfficeSession(OfficeOptions options)
    : options_(std::move(options)), reportPause_(options_.reportPause) {
    // Started in the body, after every member has been initialised.
    thread_ = std::thread([this] { Loop(); });
}

OfficeSession::~OfficeSession() {
    // What the last burst still holds in the office is released first.
    std::function<void()> pauseWork;
    {
        const std::lock_guard lock(mutex_);
        pauseWork = pauseWork_;
    }
    // Runs as posted work (`false`), so it starts no new burst, and it is bounded by the timeout
    // like any call.
    if (pauseWork && IsConnected())
        RunFor(
            [pauseWork] {
                pauseWork();
                return uno::Any();
            },
            options_.timeout, false);
    {
        const std::lock_guard lock(mutex_);
        // Loop checks the queue before stopping_, so tasks already queued still run before the
        // thread returns.
        stopping_ = true;
    }
    wake_.notify_all();
    // A call still waiting on the office (after a timeout) is released by
    // the bridge's end; the office and its documents stay.
    Disconnect();
    thread_.join();
}

void OfficeSession::Loop() {
    for (;;) {
        std::shared_ptr<Task> task;
        std::function<void()> pauseWork;
        {
            std::unique_lock lock(mutex_);
            const auto woken = [this] { return stopping_ || !queue_.empty(); };
            for (;;) {
                // What was queued after the event loop ended the burst
                // comes after its end.
                if (burst_ && endNow_ && pauseWork_) {
                    burst_ = false;
                    endNow_ = false;
                    pauseWork = pauseWork_;
                    break;
                }
                if (!queue_.empty()) {
                    task = std::move(queue_.front());
                    queue_.pop_front();
                    break;
                }
                if (stopping_) return;
                // With a 200 ms pause and a call ending at t=1000 the thread sleeps until 1200; if
                // another call ended at 1100 meanwhile, the recheck finds end=1300 and sleeps
                // again.
                if (burst_ && pauseWork_) {
                    // Anything that wakes the thread is looked at afresh.
                    if (const auto end = lastCall_ + reportPause_; Clock::now() < end) {
                        // wait_until can return early on a notify or spuriously; `continue` checks
                        // everything again.
                        wake_.wait_until(lock, end);
                        continue;
                    }
                    burst_ = false;
                    endNow_ = false;
                    pauseWork = pauseWork_;
                    break;
                }
                wake_.wait(lock, woken);
            }
        }
        // The pause work runs without mutex_ held, so calls can still be queued while it runs.
        if (pauseWork) {
            try {
                pauseWork();
            } catch (...) {
                // Ending a report never fails a call: nothing waits for it.
            }
            continue;
        }
        {
            // A task abandoned after it started still runs to the end, but nobody reads its
            // answer.
            const std::lock_guard lock(task->mutex);
            if (task->abandoned) continue;
        }
        OfficeAnswer answer;
        try {
            answer.value = task->work();
        } catch (const OfficeFailure& failure) {
            answer.hr = failure.hr;
        } catch (const lang::DisposedException&) {
            answer.hr = RPC_E_DISCONNECTED;
        } catch (const uno::RuntimeException& error) {
            // A broken bridge throws runtime exceptions of its own.
            answer.hr = IsConnected() ? DISP_E_EXCEPTION : RPC_E_DISCONNECTED;
            answer.message = FromOUString(error.Message);
        } catch (const uno::Exception& error) {
            answer.hr = DISP_E_EXCEPTION;
            answer.message = FromOUString(error.Message);
        } catch (...) {
            answer.hr = E_UNEXPECTED;
        }
        // Captured UNO references are released here, not on whichever thread drops the last
        // pointer to the Task.
        task->work = nullptr;  // what it holds goes on this thread
        // Only calls start or extend a burst; lastCall_ is taken after the work, so the pause
        // counts from a call's end.
        if (task->call) {
            const std::lock_guard lock(mutex_);
            burst_ = true;
            lastCall_ = Clock::now();
        }
        {
            const std::lock_guard lock(task->mutex);
            task->answer = std::move(answer);
            task->done = true;
        }
        task->finished.notify_all();
    }
}

OfficeAnswer OfficeSession::Run(Work work) {
    // Posted before the call, so a handler that makes ten calls posts one end of burst, which runs
    // once the handler returns to the event loop.
    EndBurstInEventLoop();
    return RunFor(std::move(work), options_.timeout);
}

void OfficeSession::EndBurstInEventLoop() {
    QCoreApplication* const application = QCoreApplication::instance();
    // Calls from any other thread end their bursts only through the pause.
    if (application == nullptr || QThread::currentThread() != application->thread()) return;
    // Not owned by a shared pointer: the pause alone ends its bursts.
    std::weak_ptr<OfficeSession> session = weak_from_this();
    // weak_from_this is empty when no shared_ptr owns the session; the lambda's lock also fails
    // once the session has gone.
    if (session.expired()) return;
    {
        const std::lock_guard lock(mutex_);
        // At most one end of burst waits in the event queue; EndBurst clears the flag.
        if (burstEndPosted_) return;
        burstEndPosted_ = true;
    }
    QMetaObject::invokeMethod(
        application,
        [session = std::move(session)] {
            if (const std::shared_ptr<OfficeSession> alive = session.lock()) alive->EndBurst();
        },
        Qt::QueuedConnection);
}

void OfficeSession::EndBurst() {
    {
        const std::lock_guard lock(mutex_);
        burstEndPosted_ = false;
        // No call has run since the pause work last ran, so there is nothing to end.
        if (!burst_) return;
        endNow_ = true;
    }
    wake_.notify_all();
}

std::shared_ptr<OfficeSession::Task> OfficeSession::Enqueue(Work work, bool call) {
    auto task = std::make_shared<Task>();
    task->work = std::move(work);
    task->call = call;
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(task);
    }
    wake_.notify_all();
    return task;
}

void OfficeSession::Post(Work work) { Enqueue(std::move(work), false); }

void OfficeSession::SetPauseWork(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    pauseWork_ = std::move(work);
}

void OfficeSession::SetBridgeEndWork(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    bridgeEndWork_ = std::move(work);
}

void OfficeSession::SetReportPause(std::chrono::milliseconds pause) {
    {
        const std::lock_guard lock(mutex_);
        reportPause_ = pause;
    }
    wake_.notify_all();
}

OfficeAnswer OfficeSession::RunFor(Work work, std::chrono::milliseconds timeout, bool call) {
    const std::shared_ptr<Task> task = Enqueue(std::move(work), call);
    std::unique_lock lock(task->mutex);
    // The predicate guards against spurious wake-ups; abandoned is set while the task lock is
    // still held, so Loop either sees it before starting or has already started.
    if (task->finished.wait_for(lock, timeout, [&] { return task->done; }))
        return std::move(task->answer);
    task->abandoned = true;
    lock.unlock();
    Disconnect();
    OfficeAnswer answer;
    answer.hr = RPC_E_DISCONNECTED;
    return answer;
}

bool OfficeSession::IsConnected() const {
    const std::lock_guard lock(mutex_);
    // A bridge published by ConnectOnOfficeThread but not yet ready does not count as connected.
    return bridge_ && bridge_->ready && *bridge_->alive;
}

uno::Reference<css::frame::XDesktop2> OfficeSession::Desktop() const {
    const std::lock_guard lock(mutex_);
    // DisposedException becomes RPC_E_DISCONNECTED in Loop.
    if (!bridge_ || !*bridge_->alive) throw lang::DisposedException();
    return bridge_->desktop;
}

uno::Reference<uno::XComponentContext> OfficeSession::Context() const {
    const std::lock_guard lock(mutex_);
    if (!bridge_ || !*bridge_->alive) throw lang::DisposedException();
    return bridge_->context;
}

void OfficeSession::Disconnect() {
    std::shared_ptr<Bridge> bridge;
    {
        const std::lock_guard lock(mutex_);
        // Taken out under the lock and disposed outside it, so IsConnected and other callers are
        // not blocked while the dispose runs.
        bridge = std::move(bridge_);
    }
    if (bridge && bridge->component.is()) {
        try {
            bridge->component->dispose();
        } catch (...) {
        }
    }
}

HRESULT OfficeSession::Connect() {
    if (IsConnected()) return S_OK;
    // Drops an ended bridge, so bridge_ is empty before a new one is made.
    Disconnect();  // what is left of an ended bridge
    // Starting is bounded inside; the margin lets it end by itself.
    const OfficeAnswer answer = RunFor(
        [this] {
            ConnectOnOfficeThread();
            return uno::Any();
        },
        options_.timeout + std::chrono::milliseconds(500));
    if (FAILED(answer.hr)) {
        // Drops a bridge that was published but never became ready.
        Disconnect();
        return CO_E_SERVER_EXEC_FAILURE;
    }
    return S_OK;
}

void OfficeSession::ConnectOnOfficeThread() {
    const auto deadline = Clock::now() + options_.timeout;
    {
        std::function<void()> bridgeEndWork;
        {
            const std::lock_guard lock(mutex_);
            bridgeEndWork = bridgeEndWork_;
        }
        // Runs before any new bridge is made, outside mutex_.
        if (bridgeEndWork) bridgeEndWork();
    }
    const uno::Reference<uno::XComponentContext> local = LocalContext(options_);
    const QString pipe = options_.pipeName.isEmpty() ? QStringLiteral("velars-tp-office")
                                                     : options_.pipeName;
    const uno::Reference<css::connection::XConnector> connector =
        css::connection::Connector::create(local);
    const OUString description = ToOUString(QStringLiteral("pipe,name=") + pipe);
    const auto tryConnect = [&]() -> uno::Reference<css::connection::XConnection> {
        try {
            return connector->connect(description);
        } catch (const css::connection::NoConnectException&) {
            return {};
        }
    };

    // An office already accepting on the pipe (started by an earlier report
    // or an earlier run of the calculator) is reused as it is.
    uno::Reference<css::connection::XConnection> connection = tryConnect();
    pid_t child = -1;
    if (!connection.is()) {
        child = StartOffice(options_, pipe);
        if (child < 0) throw OfficeFailure{CO_E_SERVER_EXEC_FAILURE};
        // Kills the process group and then the process, reaps it, and throws.
        const auto giveUp = [&child] {
            if (child > 0) {
                // Ours and still not answering: it goes with everything it started.
                kill(-child, SIGKILL);
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
            }
            throw OfficeFailure{CO_E_SERVER_EXEC_FAILURE};
        };
        while (!connection.is()) {
            int status = 0;
            if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                // 0: the request went to an office that was already running.
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) giveUp();
            }
            if (Clock::now() >= deadline) giveUp();
            // Polls every 50 ms: a 10 s timeout allows about 200 attempts.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            connection = tryConnect();
        }
    }
    // An office that is still running after connecting is reaped in the background.
    if (child > 0) ReapLater(child);

    auto bridge = std::make_shared<Bridge>();
    const uno::Reference<css::bridge::XBridge> urp =
        css::bridge::BridgeFactory::create(local)->createBridge(OUString(), OUString("urp"),
                                                                connection, nullptr);
    // Throws a RuntimeException when the bridge has no XComponent; Loop turns it into a failed
    // answer, and Connect into CO_E_SERVER_EXEC_FAILURE.
    bridge->component.set(urp, uno::UNO_QUERY_THROW);
    // Added before the bridge is published, so its end at any later point clears `alive`.
    bridge->component->addEventListener(new BridgeListener(bridge->alive));
    {
        // From here a timeout disposes this bridge and releases the call.
        const std::lock_guard lock(mutex_);
        // Published before getInstance, so a timeout's Disconnect disposes this bridge and a
        // blocked getInstance returns.
        bridge_ = bridge;
    }
    bridge->context.set(urp->getInstance(OUString("StarOffice.ComponentContext")),
                        uno::UNO_QUERY_THROW);
    bridge->desktop = css::frame::Desktop::create(bridge->context);
    const std::lock_guard lock(mutex_);
    // A timeout's Disconnect took the bridge meanwhile: it is never marked ready, and connecting
    // fails.
    if (bridge_ != bridge) throw OfficeFailure{CO_E_SERVER_EXEC_FAILURE};
    bridge->ready = true;
}

}  // namespace velars
