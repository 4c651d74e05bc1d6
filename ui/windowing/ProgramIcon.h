// The program's icon, shown by the window manager for every screen and installed for the menu.
#pragma once

#include <QIcon>
#include <QImage>

namespace quizerra {

// Drawn rather than stored: a "Q" in the question screen's colours, size x size pixels, drawn
// with lines rather than a font. Needs a QGuiApplication.
QImage drawProgramIcon(int size);

// The window icon: the small sizes a window manager shows, kept few since they are drawn at every
// start; the menu's icons are installed files (tools/make-icons).
QIcon programIcon();

}  // namespace quizerra
