// One Word report of the worked example through the Writer server, beside
// the same report into the program's own document server:
//   WriterRunningOffice/headless  into a headless LibreOffice that already runs
//   WriterRunningOffice/visible   the same into a visible LibreOffice on an
//                                 Xvfb display of the benchmark's own
//   WriterFirstReport             the first report, the office's start included
//   BuiltInServer                 the same report into the built-in window
// Each report is written as the window writes it: in a handler that keeps
// the Word objects, its event loop running again afterwards (which ends the
// report). Each case prints, beside the mean of the whole, the medians of
// its reports from the report step's start until
//   step_ms     the report step has returned (the calculator is free again);
//   shown_ms    its document is shown: unlocked, laid out, its window placed
//               and shown;
//   settled_ms  the office's events have run to idle (drawn, its window
//               activated: the toolbars made and set).
// The office runs with a temporary profile (created once before the figures
// are taken, as a user's profile exists); every office process and the
// display are ended at the end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XWindowListener.hpp>
#include <com/sun/star/awt/XToolkitExperimental.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/implbase1.hxx>
#include <algorithm>
#include <atomic>
#include <functional>
#include <csignal>
#include <memory>

#include "docserver/DocumentServer.h"
#include "docserver/DocumentWindow.h"
#include "platform/FakePlatformServices.h"
#include "report/ReportStep.h"
#include "report/WordConnection.h"
#include "tests/support/ReportInputs.h"
#include "writer/OfficeSession.h"
#include "writer/UnoDocument.h"
#include "writer/WriterDetection.h"
#include "writer/WriterServer.h"

namespace {

using namespace velars;
namespace uno = com::sun::star::uno;
namespace css = com::sun::star;

QTemporaryDir* folder = nullptr;
QString display;  // the Xvfb display of the visible office, once started

enum class Office { Headless, Visible };

OfficeOptions OfficeFor(Office office) {
    const QString name = office == Office::Headless ? QStringLiteral("headless")
                                                    : QStringLiteral("visible");
    OfficeOptions options;
    options.program = FindWriterOffice(qEnvironmentVariable("PATH"));
    options.extraArguments = {
        QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
        QStringLiteral("-env:UserInstallation=file://") + folder->filePath(name)};
    if (office == Office::Headless)
        options.extraArguments += {QStringLiteral("--headless"), QStringLiteral("--invisible")};
    options.pipeName =
        QStringLiteral("velars-bench-%1-%2").arg(QCoreApplication::applicationPid()).arg(name);
    return options;
}

// An Xvfb display for the visible office; false when there is none.
bool StartDisplay(QProcess& server) {
    server.setProgram(QStringLiteral("Xvfb"));
    server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-noreset")});
    server.start();
    if (!server.waitForStarted(10000)) return false;
    QByteArray out;
    while (!out.contains('\n') && server.waitForReadyRead(10000))
        out += server.readAllStandardOutput();
    if (!out.contains('\n')) return false;
    display = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
    return true;
}

// Closes every document of the office without a question; runs on the
// office thread.
void CloseEachDocument(OfficeSession& office) {
    const auto each = office.Desktop()->getComponents()->createEnumeration();
    while (each->hasMoreElements()) {
        const uno::Reference<css::util::XCloseable> document(each->nextElement(), uno::UNO_QUERY);
        if (document.is()) document->close(true);
    }
}

// Ends the office and waits until none of its processes is left.
void EndOffice(const std::shared_ptr<OfficeSession>& session) {
    OfficeSession* const office = session.get();
    if (session->IsConnected())
        session->Run([office] {
            // A visible office would ask about each unsaved report.
            CloseEachDocument(*office);
            office->Desktop()->terminate();
            return uno::Any();
        });
    session->Disconnect();
    const QByteArray marker = QFile::encodeName(folder->path());
    for (int round = 0; round < 200; ++round) {
        bool left = false;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
            if (entry.toInt() > 0 && entry.toInt() != int(QCoreApplication::applicationPid()) &&
                cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(marker)) {
                left = true;
                if (round > 40) kill(entry.toInt(), SIGKILL);
            }
        }
        if (!left) return;
        QThread::msleep(50);
    }
}

// Closes every document of the office without a question.
void CloseDocuments(const std::shared_ptr<OfficeSession>& session) {
    OfficeSession* const office = session.get();
    session->Run([office] {
        CloseEachDocument(*office);
        return uno::Any();
    });
}

// Runs the office's own events to idle (laid out, drawn, its window
// activated, the toolbars set).
void Settle(OfficeSession& office) {
    OfficeSession* const session = &office;
    office.Run([session] {
        uno::Reference<css::awt::XToolkitExperimental>(
            css::awt::Toolkit::create(session->Context()), uno::UNO_QUERY_THROW)
            ->processEventsToIdle();
        return uno::Any();
    });
}

// The three moments of each report, for their medians.
class Times {
public:
    struct Report {
        double step = 0;
        double shown = 0;
        double settled = 0;
    };
    void Add(const Report& report) { reports_.push_back(report); }
    void Print(benchmark::State& state) const {
        if (reports_.empty()) return;
        state.counters["step_ms"] = Median(&Report::step);
        // Without an office there is nothing to show or settle.
        if (reports_.front().settled == 0) return;
        state.counters["shown_ms"] = Median(&Report::shown);
        state.counters["settled_ms"] = Median(&Report::settled);
    }

private:
    double Median(double Report::*field) const {
        std::vector<double> values;
        for (const Report& report : reports_) values.push_back(report.*field);
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    std::vector<Report> reports_;
};

// Notes when a window is shown.
class ShownListener : public cppu::WeakImplHelper1<css::awt::XWindowListener> {
public:
    explicit ShownListener(std::function<void()> shown) : shown_(std::move(shown)) {}
    void SAL_CALL windowShown(const css::lang::EventObject&) override { shown_(); }
    void SAL_CALL windowHidden(const css::lang::EventObject&) override {}
    void SAL_CALL windowResized(const css::awt::WindowEvent&) override {}
    void SAL_CALL windowMoved(const css::awt::WindowEvent&) override {}
    void SAL_CALL disposing(const css::lang::EventObject&) override {}

private:
    std::function<void()> shown_;
};

// Calls `shown` when the window of the office's one document is shown.
void WhenShown(OfficeSession& office, std::function<void()> shown) {
    OfficeSession* const session = &office;
    const uno::Reference<css::awt::XWindowListener> listener(new ShownListener(std::move(shown)));
    office.Run([session, listener] {
        const auto each = session->Desktop()->getComponents()->createEnumeration();
        const uno::Reference<css::frame::XModel> document(each->nextElement(),
                                                          uno::UNO_QUERY_THROW);
        WindowOf(document)->addWindowListener(listener);
        return uno::Any();
    });
}

// One report as the window writes it: in a handler, keeping the objects,
// after which its event loop runs again. With an office, the times from
// the handler's start until the report step has returned, until the
// report's document is shown (unlocked, laid out, its window shown), and
// until the office's events have run to idle.
Times::Report Report(benchmark::State& state, const ObjectFactory& factory, OfficeSession* office) {
    QTemporaryDir program;
    FakePlatformServices platform;
    platform.executablePath = program.filePath(QStringLiteral("velars-tp"));
    SaveLocation location;
    WordConnection word;
    QElapsedTimer timer;
    timer.start();
    const auto elapsed = [&timer] { return double(timer.nsecsElapsed()) / 1e6; };
    RunReportStep(word, factory, platform, location, QSize(291, 640), test::WorkedExample());
    Times::Report times;
    times.step = elapsed();
    auto shown = std::make_shared<std::atomic<qint64>>(0);
    if (office) WhenShown(*office, [shown, &timer] { *shown = timer.nsecsElapsed(); });
    QCoreApplication::processEvents();
    if (office) {
        // Runs after the end of the report.
        Settle(*office);
        times.settled = elapsed();
        times.shown = double(shown->load()) / 1e6;
        if (*shown == 0) state.SkipWithError("the report's window was not shown");
    }
    if (!platform.messageBoxes.empty()) state.SkipWithError("the report showed a message box");
    state.counters["paragraphs"] = word.nParagraph - 1;
    return times;
}

void WriterRunningOffice(benchmark::State& state, Office office) {
    if (office == Office::Visible && display.isEmpty()) {
        state.SkipWithError("no Xvfb display");
        return;
    }
    ObjectFactory factory;
    const auto session = RegisterWriterServer(factory, OfficeFor(office));
    if (FAILED(session->Connect())) {
        state.SkipWithError("the office does not start");
        return;
    }
    Times times;
    for (auto _ : state) {
        times.Add(Report(state, factory, session.get()));
        state.PauseTiming();
        CloseDocuments(session);
        state.ResumeTiming();
    }
    times.Print(state);
    EndOffice(session);
}

void WriterFirstReport(benchmark::State& state) {
    Times times;
    for (auto _ : state) {
        state.PauseTiming();
        ObjectFactory factory;
        const auto session = RegisterWriterServer(factory, OfficeFor(Office::Headless));
        state.ResumeTiming();
        times.Add(Report(state, factory, session.get()));
        state.PauseTiming();
        EndOffice(session);
        state.ResumeTiming();
    }
    times.Print(state);
}

void BuiltInServer(benchmark::State& state) {
    FakePlatformServices platform;
    ObjectFactory factory;
    RegisterDocumentServer(factory, platform);
    Times times;
    for (auto _ : state) {
        times.Add(Report(state, factory, nullptr));
        state.PauseTiming();
        std::vector<QPointer<DocumentWindow>> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<DocumentWindow*>(widget)) windows.emplace_back(window);
        for (const QPointer<DocumentWindow>& window : windows) delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    times.Print(state);
}

BENCHMARK_CAPTURE(WriterRunningOffice, headless, Office::Headless)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(WriterRunningOffice, visible, Office::Visible)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK(WriterFirstReport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BuiltInServer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QTemporaryDir temporary;
    folder = &temporary;
    QProcess server;
    // The visible office draws on a display of the benchmark's own (the
    // office inherits DISPLAY when it is started).
    if (StartDisplay(server)) qputenv("DISPLAY", display.toLocal8Bit());
    for (const Office office : {Office::Headless, Office::Visible}) {
        if (office == Office::Visible && display.isEmpty()) continue;
        // The profile is made once, as a user's exists before the first report.
        ObjectFactory factory;
        const auto session = RegisterWriterServer(factory, OfficeFor(office));
        if (SUCCEEDED(session->Connect())) EndOffice(session);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.kill();
    server.waitForFinished();
    return 0;
}
