/*
 * Looks up one about box control by name in AboutControls.
 */
#include "shell/aboutlayout.h"

namespace lanterna {

const ControlSpec& AboutControl(std::string_view name)
{
    return FindControl(AboutControls, name);
}

} // namespace lanterna
