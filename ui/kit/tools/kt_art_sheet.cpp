// kt-art-sheet: every design's art of every set on one picture, each named, for judging the art
// as a whole.
//
//   kt-art-sheet out.png [--bundles <folder>] [--sets base,skyloom] [--columns 12] [--cell 200x160]
//
// The sets are read from the bundles folder (its "cards" folder is the base set); the art is
// painted straight, without a card's frame.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPainter>
#include <iostream>

#include "ui/kit/art/card_art_painter.h"
#include "ui/kit/art/card_design.h"

// Checks the command line, loads the designs of the named sets one after another into a single
// list, and paints them row by row on one image with a label under each. The image is sized from
// the number of designs, so loading must be complete before it is made. The exit code is 2 for a
// bad command line, 1 when no design was read or the picture cannot be saved, and 0 once it is
// saved.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addPositionalArgument("out", "The picture to save.");
    args.addOption({"bundles", "Bundles folder.", "folder", KT_SOURCE_DIR "/assets/bundles"});
    args.addOption({"sets", "The sets to show, by name, comma-separated.", "names", "base,starwick,briarmoor,skyloom"});
    args.addOption({"columns", "Pictures to a row.", "n", "12"});
    args.addOption({"cell", "One picture's size, WxH.", "size", "200x160"});
    args.process(app);
    if (args.positionalArguments().size() != 1) {
        std::cerr << "usage: kt-art-sheet out.png [--bundles folder] [--columns n] [--cell WxH]\n";
        return 2;
    }
    const QStringList wh = args.value("cell").split('x');
    // A missing or unreadable number becomes 0, so "200" alone gives a height of 0 and is turned
    // away below. The number of columns must be above 0 because it divides the count later.
    const int w = wh.value(0).toInt(), h = wh.value(1).toInt(), columns = args.value("columns").toInt();
    if (w <= 0 || h <= 0 || columns <= 0) {
        std::cerr << "bad --cell or --columns\n";
        return 2;
    }
    const std::filesystem::path bundles = args.value("bundles").toStdString();
    std::vector<kt::CardDesign> designs;
    for (const QString& set : args.value("sets").split(',', Qt::SkipEmptyParts)) {
        const auto folder = bundles / (set == "base" ? std::string("cards") : set.toStdString());
        const auto catalogue = kt::CardDesignCatalogue::Load(folder, {}, set);
        designs.insert(designs.end(), catalogue.Designs().begin(), catalogue.Designs().end());
    }
    if (designs.empty()) {
        std::cerr << "no card designs under " << bundles.string() << "\n";
        return 1;
    }
    // The division rounds up so that a part-filled row counts: 25 designs in 12 columns give (25 +
    // 11) / 12 = 3 rows.
    const int label = 18, gap = 6, rows = (static_cast<int>(designs.size()) + columns - 1) / columns;
    QImage out(columns * (w + gap) + gap, rows * (h + label + gap) + gap, QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(0x20, 0x1c, 0x18));
    QPainter p(&out);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    for (std::size_t i = 0; i < designs.size(); ++i) {
        // At the default cell size, index 13 in 12 columns is column 1 of row 1: x = 6 + 206 = 212
        // and y = 6 + 184 = 190.
        const int x = gap + static_cast<int>(i) % columns * (w + gap), y = gap + static_cast<int>(i) / columns * (h + label + gap);
        kt::PaintCardArt(p, QRectF(x, y, w, h), designs[i]);
        p.setPen(QColor(0xf0, 0xe8, 0xd8));
        p.drawText(QRectF(x, y + h, w, label), Qt::AlignCenter, designs[i].set + " · " + designs[i].title);
    }
    // Painting ends before the save, so no painter is still active on the image.
    p.end();
    if (!out.save(args.positionalArguments().front())) {
        std::cerr << "cannot save " << args.positionalArguments().front().toStdString() << "\n";
        return 1;
    }
    std::cout << "saved " << designs.size() << " designs\n";
    return 0;
}
