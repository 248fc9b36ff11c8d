// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "core/files/StartUp.h"

namespace
{
// When this function is set, ShowMessageBox hands every message to it instead of opening a box;
// SetMessageResponder replaces it, and an empty function brings the modal box back.
TMessageResponder gResponder;
// When set, the Ask functions pass it whether a save is wanted and the start path, and they use
// its answer instead of a dialog; for opening and saving that answer still goes through Chosen, so
// it moves LastFolder too.
TFileDialogResponder gFileResponder;

// Information and Success leave the switch and get the Information icon.
QMessageBox::Icon IconOf(TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::Warning:
        return QMessageBox::Warning;
    case TMessageKind::Error:
        return QMessageBox::Critical;
    case TMessageKind::YesNo:
    case TMessageKind::YesNoCancel:
    case TMessageKind::RetryCancel:
        return QMessageBox::Question;
    case TMessageKind::Information:
    case TMessageKind::Success:
        break;
    }
    return QMessageBox::Information;
}

// Kinds that ask nothing get a single Ok button, e.g. Warning and Success.
QMessageBox::StandardButtons ButtonsOf(TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case TMessageKind::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TMessageKind::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// The box's exec returns the standard button that closed it; any button not listed here, Ok among
// them, maps to TAnswer::Ok.
TAnswer AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return TAnswer::Yes;
    case QMessageBox::No:
        return TAnswer::No;
    case QMessageBox::Retry:
        return TAnswer::Retry;
    case QMessageBox::Cancel:
        return TAnswer::Cancel;
    default:
        return TAnswer::Ok;
    }
}

TAnswer ShowModalBox(const QString& caption, const QString& text, TMessageKind kind)
{
    // The box is parented on the active window; with none active it has no parent.
    QMessageBox box(IconOf(kind), caption, text, ButtonsOf(kind), QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    // Messages name files, channels and what a radio or a file said: text that looks like markup is shown as
    // typed, never rendered.
    box.setTextFormat(Qt::PlainText);
    // A question closed by its window button or Esc answers No or Cancel, never the affirmative; the save
    // question's Cancel keeps the work.
    box.setEscapeButton(kind == TMessageKind::YesNo                                              ? QMessageBox::No
                        : kind == TMessageKind::RetryCancel || kind == TMessageKind::YesNoCancel ? QMessageBox::Cancel
                                                                                                 : QMessageBox::Ok);
    // Escape also ends exec with the escape button set above, e.g. Escape on a YesNoCancel box
    // returns Cancel and so TAnswer::Cancel.
    return AnswerOf(box.exec());
}

// The file dialog's filter, named in the chosen language: "Data files (*.dat)".
QString FilterOf(TFileType type)
{
    // Every type other than Csv gets the data-file filter.
    if (type == TFileType::Csv)
        return QString::fromStdString(gLanguage.CsvFiles) + QStringLiteral(" (*.csv)");
    return QString::fromStdString(gLanguage.DataFiles) + QStringLiteral(" (*.dat)");
}

// The first of the caller's folder, the last folder chosen and the Documents folder that is an
// existing directory wins. For example, an empty folder and a deleted LastFolder give Documents.
// The home folder is used when none of them qualifies.
QString StartFolder(const QString& folder)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const QString& candidate : {folder, QString::fromStdString(gAll.LastFolder), documents})
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir())
            return candidate;
    return QDir::homePath();
}

// A non-empty path stores its folder in gAll.LastFolder, so the next StartFolder begins there. An
// empty path from a cancelled dialog leaves LastFolder as it was.
QString Chosen(const QString& path)
{
    if (!path.isEmpty())
        gAll.LastFolder = QFileInfo(path).absolutePath().toStdString();
    return path;
}
} // namespace

TAnswer ShowMessageBox(const QString& caption, const QString& text, TMessageKind kind)
{
    if (gResponder)
        return gResponder(caption, text, kind);
    return ShowModalBox(caption, text, kind);
}

void SetMessageResponder(TMessageResponder responder)
{
    gResponder = std::move(responder);
}

void SetFileDialogResponder(TFileDialogResponder responder)
{
    gFileResponder = std::move(responder);
}

QString AskOpenFileName(QWidget* parent, TFileType type, const QString& folder)
{
    const QString start = StartFolder(folder);
    if (gFileResponder)
        return Chosen(gFileResponder(false, start));
    return Chosen(QFileDialog::getOpenFileName(parent, QString(), start, FilterOf(type)));
}

QString AskSaveFileName(QWidget* parent, TFileType type, const QString& suggestedName)
{
    // A save always starts from StartFolder with no caller folder. A suggested name is joined to
    // it, e.g. "radio.dat" becomes Documents/radio.dat; an empty name opens the folder alone.
    const QString start = suggestedName.isEmpty() ? StartFolder({}) : QDir(StartFolder({})).filePath(suggestedName);
    if (gFileResponder)
        return Chosen(gFileResponder(true, start));
    QFileDialog dialog(parent, QString(), start, FilterOf(type));
    dialog.setObjectName(QStringLiteral("sdSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A typed name without a suffix gets one, e.g. "radio" is saved as "radio.dat".
    dialog.setDefaultSuffix(type == TFileType::Csv ? QStringLiteral("csv") : QStringLiteral("dat"));
    // The program asks "The file already exists. Replace it?" itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog returns an empty string without passing through Chosen, so LastFolder is
    // not touched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return Chosen(dialog.selectedFiles().first());
}

// The suggested path is used as given, without StartFolder, and the answer skips Chosen, so
// choosing a PDF never changes LastFolder.
QString AskPdfFileName(QWidget* parent, const QString& suggested)
{
    if (gFileResponder)
        return gFileResponder(true, suggested);
    QFileDialog dialog(parent, QString(), suggested, QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("sdPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}
