#pragma once
// Loads a picture file for a picture box.
#include <QPixmap>

#include <filesystem>

namespace norvane::ui {

class PictureService {
public:
    virtual ~PictureService() = default;
    // A null pixmap when the file is missing or is no picture the program can read.
    virtual QPixmap loadPicture(const std::filesystem::path& file) = 0;
};

} // namespace norvane::ui
