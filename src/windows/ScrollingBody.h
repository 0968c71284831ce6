#pragma once
// The body of a window that follows its contents' size: as large as they are, but never taller
// than the screen's available height with the window's frame around it, nor than its placer lets
// it grow where it stands. Where they are taller, the body scrolls, so every control in it can
// still be reached.

class QSize;
class QWidget;

namespace formkit {

// Gives `window` a body to lay its contents out in, with a layout of a fixed size constraint
// (the window grows and shrinks with it, or takes the body's fixed size); returns the body.
QWidget *scrollingBody(QWidget *window);

// The size the contents of the body of `window` ask for, however tall.
QSize bodyContentsSize(const QWidget *window);
// The same for a window never shown, once its layouts have laid it out as a show would.
QSize laidOutContentsSize(QWidget *window);

} // namespace formkit
