#pragma once
// The icon the program gives its windows (the title bar, the task bar, the
// window switcher): every PNG in the program's resources under ":/icons",
// which the build fills with the sizes a window manager draws from the
// window itself (16 to 64 pixels; larger sizes come from the icon theme
// through the desktop entry).
//
// The PNGs are read by Qt's built-in PNG reader alone: no image format
// plugin is loaded for them.
//
// The main window's first frame does not wait for the icon: it is read and
// given to the program's windows just after that frame is painted (or after
// a quarter of a second, when the window is not painted, as when it starts
// minimized), while the display puts the frame on the screen.

#include <QIcon>

class QWidget;

namespace velars {

// The icon; empty when the resources hold none (a test program).
QIcon WindowIcon();

// Gives the program's windows the icon once `mainWindow` has painted its
// first frame, or after a quarter of a second, whichever comes first.
void SetWindowIconAfterFirstFrame(QWidget& mainWindow);

}  // namespace velars
