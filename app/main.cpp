// velars-tp: the pressure-loss calculator.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>
#include <thread>
#include <fontconfig/fontconfig.h>

#include "app/ErrorBox.h"
#include "app/ReportServer.h"
#include "app/TmainForm.h"
#include "automation/ObjectFactory.h"
#include "app/WindowIcon.h"
#include "platform/QtPlatformServices.h"

int main(int argc, char** argv) {
    // The font configuration is read while Qt connects to the display: the
    // first text the window lays out needs it.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication application(argc, argv);
    fontConfiguration.join();
    // The menu entry of the installed program: the task bar and Wayland
    // find the window's name and icon through it.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELARS_APP_ID));
    // Qt's own texts (the buttons of a question, the file and print
    // dialogs) in the user's language, as the system's dialogs are.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    velars::QtPlatformServices platform;
    const QString title = velars::ApplicationTitle(platform.ExecutablePath());
    try {
        // The report's "Word.Application", loaded on the first report.
        velars::ObjectFactory factory;
        velars::RegisterReportServer(factory, platform, qEnvironmentVariable("PATH"));
        velars::TmainForm mainForm(platform, factory);
        platform.SetMainWindow(&mainForm);
        mainForm.FormCreate();
        velars::SetWindowIconAfterFirstFrame(mainForm);
        mainForm.show();
        application.exec();
        platform.SetMainWindow(nullptr);
    } catch (...) {
        try {
            // The window never showed: the box takes the icon itself.
            if (QApplication::windowIcon().isNull())
                QApplication::setWindowIcon(velars::WindowIcon());
            velars::ShowErrorBox(platform, title, std::current_exception(),
                                 velars::BoxOwner::Application);
        } catch (...) {
        }
    }
    return 0;
}
