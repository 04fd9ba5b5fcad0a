/*
 * Backs the browser, picture and program-start services with Qt desktop calls: opening addresses,
 * reading image files and starting detached processes.
 */
#include "ui/QtServices.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStringList>
#include <QStandardPaths>
#include <QUrl>

namespace norvane::ui {

bool DesktopBrowserService::openAddress(const std::string& address)
{
    // fromUserInput makes a bare local path into a file URL.
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(address));
    // The browser would only report a missing page after the fact, in a window of its own.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

bool DesktopBrowserService::hasOpener() const
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

QPixmap FilePictureService::loadPicture(const std::filesystem::path& file)
{
    QImageReader reader(QString::fromStdString(file.string()));
    // Auto-transform applies the file's orientation tag. An unreadable file gives a null pixmap.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

bool ProcessProgramStarter::start(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);
    // The result says only whether the process started; nothing waits for it to finish.
    return QProcess::startDetached(QString::fromStdString(program), args);
}

} // namespace norvane::ui
