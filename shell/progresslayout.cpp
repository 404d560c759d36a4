/*
 * Looks up a control of the progress window by name in ProgressControls.
 */
#include "shell/progresslayout.h"

namespace lanterna {

const ControlSpec& ProgressControl(std::string_view name)
{
    return FindControl(ProgressControls, name);
}

} // namespace lanterna
