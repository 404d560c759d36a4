#include "app/about.h"

namespace lanterna {

void RunAboutBox(QWidget*) {}

} // namespace lanterna
