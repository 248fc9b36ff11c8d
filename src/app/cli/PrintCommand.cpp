// SPDX-License-Identifier: GPL-3.0-or-later
// print FILE.dat OUT.pdf: the printed channel list and settings of a data file, written to a PDF file ("-": on
// standard output).
#include <QGuiApplication>
#include <clocale>

#include "app/cli/CliStreams.h"
#include "app/cli/DataFileArgs.h"
#include "core/files/StartUp.h"
#include "print/PrintPages.h"

int CmdPrint(const TCliArgs& args)
{
    const std::vector<std::string>& files = args.Operands;
    if (files.size() != 2)
        return CliUsage("print", "print needs a data file and a PDF file name");
    if (!OpenDataFileArgument(files[0]))
        return 1;
    // The pages need Qt's fonts, which come with a GUI application; the offscreen platform gives them
    // without a display and shows nothing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "qbh52-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const TPrintout printout = PrintoutOf(gAll, QString::fromStdString(files[0]));
    QByteArray pdf;
    QString error;
    if (IsStandardStream(files[1]) && PdfBytes(printout, pdf))
        return WriteStandardOutput(pdf.toStdString());
    if (!IsStandardStream(files[1]) && WritePdf(printout, QString::fromStdString(files[1]), error))
        return 0;
    return CliFail(PrintMessageText(gAll, TPrintMessage::PdfNotWritten, files[1], error.toStdString()));
}
