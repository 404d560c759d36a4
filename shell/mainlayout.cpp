/*
 * Looks up controls in the window's table and computes resized places, which equal the table's at
 * 532 by 371.
 */
#include "shell/mainlayout.h"

namespace lanterna {

const ControlSpec& MainControl(std::string_view name)
{
    return FindControl(MainControls, name);
}

StretchingPlaces PlacesForPanel(int width, int height)
{
    return {{8, 144, width - 8 - 10, 3},
            {8, 152, width - 8 - 10, height - 152 - 10},
            {width - 12 - 75, 10, 75, 23}};
}

} // namespace lanterna
