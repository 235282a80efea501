#pragma once
#include <QIcon>

// Small images the pages draw themselves, so they look the same everywhere.
namespace Pages {
QIcon OkIcon();
QIcon ErrorIcon();
QIcon EditIcon();
}  // namespace Pages
