/*
 * Searches a control table from the front; the returned reference points into that table, which
 * must outlive it.
 */
#include "shell/layout.h"

#include <stdexcept>
#include <string>

namespace lanterna {

const ControlSpec& FindControl(std::span<const ControlSpec> controls, std::string_view name)
{
    for (const ControlSpec& control : controls) {
        if (name == control.name)
            return control;
    }
    throw std::out_of_range("No control named " + std::string(name));
}

} // namespace lanterna
