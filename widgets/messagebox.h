#pragma once
// The program's message boxes drawn by Qt: modal for the whole application,
// the question with Yes (the default) and No, Esc answering No.

namespace lanterna {

// Makes Qt's boxes the ones every ShowErrorBox, AskYesNo and error report
// shows, unless a test's responder answers instead. Once the application
// object exists.
void InstallQtBoxes();

} // namespace lanterna
