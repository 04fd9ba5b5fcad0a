/*
 * Resolves the reference against the working directory and rules out missing files and folders
 * with a filesystem check. It then reads the file with QImageReader and turns the reader's error
 * code into a short phrase.
 */
#include "ui/PictureFile.h"

#include <QImageReader>

#include <system_error>

namespace norvane::ui {

namespace {
PictureRead failed(std::string problem)
{
    return PictureRead{QPixmap(), std::move(problem)};
}
} // namespace

PictureRead readPictureFile(const std::filesystem::path& workDir, const std::string& reference)
{
    if (reference.empty())
        return failed("no file is named");
    const std::filesystem::path named(reference);
    const std::filesystem::path file = named.is_absolute() ? named : workDir / named;
    std::error_code error;
    // The error_code overload does not throw; a status that cannot be read counts as not existing.
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        return failed("no such file");
    if (std::filesystem::is_directory(status))
        return failed("it is a folder, not a picture");

    QImageReader reader(QString::fromStdString(file.string()));
    // Applies the orientation stored in the file, so rotated photos show upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (!image.isNull())
        return PictureRead{QPixmap::fromImage(image), {}};
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return failed("no such file");
    case QImageReader::DeviceError:
        return failed("the file could not be opened");
    case QImageReader::UnsupportedFormatError:
        return failed("it is not a picture in a format this program reads");
    case QImageReader::InvalidDataError:
        return failed("the picture data is damaged");
    default:
        // Any other error passes on the reader's own message.
        return failed(reader.errorString().toStdString());
    }
}

} // namespace norvane::ui
