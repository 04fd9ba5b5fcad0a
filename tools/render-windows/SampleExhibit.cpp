/*
 * Draws a 560 by 320 white picture holding three labelled boxes, joined left to right by lines,
 * under a centred title. It saves the picture as exhibit5.png in the given folder and returns that
 * name.
 */
#include "tools/render-windows/SampleExhibit.h"

#include <QImage>
#include <QPainter>

namespace norvane::tools {

std::string writeSampleExhibit(const std::filesystem::path& folder)
{
    const std::string name = "exhibit5.png";
    QImage image(560, 320, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 2));
    const char* boxes[] = {"Workstation", "Switch", "Router"};
    for (int i = 0; i < 3; ++i) {
        const QRect box(30 + i * 180, 120, 140, 70);
        p.drawRect(box);
        p.drawText(box, Qt::AlignCenter, QString::fromLatin1(boxes[i]));
        if (i > 0)
            p.drawLine(box.left() - 40, box.center().y(), box.left(), box.center().y());
    }
    p.drawText(QRect(0, 20, 560, 40), Qt::AlignCenter, QStringLiteral("Sample exhibit"));
    p.end();
    image.save(QString::fromStdString((folder / name).string()));
    return name;
}

} // namespace norvane::tools
