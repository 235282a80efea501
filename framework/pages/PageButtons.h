#pragma once
#include <array>
#include <cstddef>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

// The "<", "n / m" and ">" controls with which the files, stringline and
// result controls move between their pages. cmdPage[0] is ">", cmdPage[1] "<".
namespace Pages {

// Keeps the widget's room in its layout while it is hidden.
void KeepRoomWhenHidden(QWidget* w);

// Makes the buttons and the counter on `parent`, hidden until a second page
// comes, keeping their room meanwhile.
void MakePageButtons(QWidget* parent, std::array<QPushButton*, 2>& cmdPage, QLabel*& lblPage);

// Page n of tot is shown: "<" is off on the first page, ">" on the last.
void ShowPageCounter(const std::array<QPushButton*, 2>& cmdPage, QLabel* lblPage, std::size_t n, std::size_t tot);

// The nearest page from `current` in the direction `step` (+1 or -1) that
// `shows` accepts, passing over the others; `current` when there is none.
int StepToPage(int current, int tot, int step, const std::function<bool(int)>& shows);

}  // namespace Pages
