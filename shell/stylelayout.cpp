/*
 * Looks up a control of the style editor by name in StyleControls.
 */
#include "shell/stylelayout.h"

namespace lanterna {

const ControlSpec& StyleControl(std::string_view name)
{
    return FindControl(StyleControls, name);
}

} // namespace lanterna
