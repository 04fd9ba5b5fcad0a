#include "ui/QtServices.h"

#include <QDesktopServices>
#include <QImageReader>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace norvane::ui {

bool DesktopBrowserService::openAddress(const std::string& address)
{
    return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(address)));
}

QPixmap FilePictureService::loadPicture(const std::filesystem::path& file)
{
    QImageReader reader(QString::fromStdString(file.string()));
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

bool ProcessProgramStarter::start(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), args);
}

} // namespace norvane::ui
