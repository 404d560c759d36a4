#pragma once
// The texts of style files dropped on the main window's style list: each
// file's style is imported, a stored style of its name replaced only when
// the user says so (MainPresenter::cbDrop).

#include <string>

namespace lanterna {

// What the user is asked when a dropped style has the name of a stored one.
std::string ReplaceStyleQuestion(const std::string& name, const std::string& path);

} // namespace lanterna
