// Product code that reaches for the toolkit: must not build.
#include <QWidget>
