// The program's icon and the pictures that picture boxes name in the layouts.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace qelvano {

QIcon ProgramIcon();
// The picture of that name; a null pixmap for a name the program does not know.
QPixmap LayoutPicture(std::string_view name);

}  // namespace qelvano
