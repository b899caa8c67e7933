// The runtime's dialogs as Qt windows. Each opens without a loop of its own
// (so that a question of one procedure never holds up the windows of
// another), answers the dialog it opened, and hands the user's answer to
// `answer` once he has given it.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Message.h"
#include "platform/ui/UiDriver.h"

class QMessageBox;

namespace kv::desktop {

// A message box: the runtime's icon, the buttons of the request (standard
// codes or its own captions) with its default, "|" as line breaks. Esc
// answers Cancel, or No, or the only button; a box with none of them keeps
// Esc from closing it.
QMessageBox* makeMessageBox(const MessageRequest& request, QWidget* parent);
QWidget* openMessage(const MessageRequest& request, QWidget* parent, std::function<void(int answer)> answer);

// A popup menu at the mouse: items in the runtime's notation ("|" between
// items, "-" a separator, "~" greyed). Answers the chosen item's number,
// separators not counted, or 0.
QWidget* openPopup(const std::string& items, QWidget* parent, std::function<void(int choice)> answer);

// "PDF Files|*.pdf|All Files|*.*" -> "PDF Files (*.pdf);;All Files (*.*)".
QString qtFileFilter(const std::string& mask);
QWidget* openFileDialog(const FileDialogRequest& request, QWidget* parent,
                    std::function<void(std::vector<std::string> files)> answer);

// A month calendar on the request's date (today when none); answers the
// chosen day's serial, or nothing when cancelled.
QWidget* openCalendar(const CalendarRequest& request, QWidget* parent, std::function<void(std::optional<long> date)> answer);

// A desk calculator starting from the control's value; answers the result
// as text, or nothing when cancelled.
QWidget* openCalculator(const CalculatorRequest& request, QWidget* parent,
                    std::function<void(std::optional<std::string> result)> answer);

// An unknown word with its suggestions: replace, ignore or stop.
QWidget* openSpelling(const SpellingRequest& request, QWidget* parent, std::function<void(SpellingAnswer)> answer);

}  // namespace kv::desktop
