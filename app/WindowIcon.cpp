#include "app/WindowIcon.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace velars {

namespace {

// Sets the icon once: on the window's first paint (queued behind it, so
// that the frame is drawn and sent first) or when its timer runs out.
class IconAfterFirstFrame : public QObject {
public:
    explicit IconAfterFirstFrame(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
        QTimer::singleShot(250, this, [this] { Set(); });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                this, [this] { Set(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void Set() {
        if (done_) return;
        done_ = true;
        parent()->removeEventFilter(this);
        QApplication::setWindowIcon(WindowIcon());
        deleteLater();
    }

    bool done_ = false;
};

}  // namespace

QIcon WindowIcon() {
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    // Every file there is a PNG; a name filter would compile a regular
    // expression for nothing.
    for (const QString& name : icons.entryList(QDir::Files)) {
        // With the format named and detection off, QImageReader goes
        // straight to its PNG handler instead of asking every plugin.
        QImageReader reader(icons.filePath(name), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void SetWindowIconAfterFirstFrame(QWidget& mainWindow) { new IconAfterFirstFrame(mainWindow); }

}  // namespace velars
