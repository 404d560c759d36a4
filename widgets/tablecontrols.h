#pragma once
// A window's Qt controls made from its layout table: each row's kind gives
// the widget, the row its name, text, place, font, hint and colour.

#include "shell/layout.h"

#include <QWidget>

#include <span>
#include <stdexcept>
#include <string>

namespace lanterna {

// Every control of `controls`, in table order, as a child of its parent
// row's control or of `window`.
void BuildControls(QWidget& window, std::span<const ControlSpec> controls);

// The child of `window` called `name`; a child missing or of another class
// is a programming error and raises std::logic_error.
template <class W>
W* ChildNamed(const QWidget& window, const char* name)
{
    W* child = window.findChild<W*>(QString::fromLatin1(name));
    if (!child)
        throw std::logic_error(std::string("No control of this class named ") + name);
    return child;
}

} // namespace lanterna
