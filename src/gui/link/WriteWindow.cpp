// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/link/WriteWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/files/Backups.h"
#include "core/files/StartUp.h"
#include "gui/kit/MessageBox.h"

namespace
{
constexpr int kPreviewWidth = 480;
constexpr int kPreviewHeight = 220;
} // namespace

TWriteWindow::TWriteWindow(TPortList& ports, QWidget* parent)
    : TTransferWindow(parent, ports, "fWriteRadio", QStringLiteral("Write Data To Radio"))
{
    auto engine = std::make_unique<TWriteEngine>(gAll, gMacList, gLanguage, Link, *this);
    Engine = engine.get();
    AttachTransfer(std::move(engine));
    // The preview goes into Body, which the base built, so it must come after the base constructor
    // has run.
    ShowPreview();
}

void TWriteWindow::done(int result)
{
    // PartlyWritten is read before the base done ends the engine and closes the port. The warning
    // then appears after the window has closed.
    const bool partial = Engine->PartlyWritten();
    TTransferWindow::done(result);
    if (partial)
        ShowMessageBox(QString::fromStdString(gLanguage.Caution), QString::fromStdString(gLanguage.WritePartial),
                       TMessageKind::Warning);
}

// The texts come from the message texts, not the window's section: they name a count and a file.
void TWriteWindow::ShowPreview()
{
    const TWritePreview preview = BuildWritePreview(gAll, gMacList, gLanguage);
    lPreview = new QLabel(QString::fromStdString(preview.Heading), this);
    lPreview->setObjectName(QStringLiteral("lPreview"));
    lPreview->setWordWrap(true);
    lbPreview = new QListWidget(this);
    lbPreview->setObjectName(QStringLiteral("lbPreview"));
    for (const std::string& line : preview.Lines)
        lbPreview->addItem(QString::fromStdString(line));
    lbPreview->setFixedSize(kPreviewWidth, kPreviewHeight);
    // With no changes the list is hidden and only the heading shows.
    lbPreview->setVisible(!preview.Lines.empty());
    lPreview->setMaximumWidth(kPreviewWidth);
    // Indexes 0 and 1 put the heading and the list above the progress bar and the buttons.
    Body->insertWidget(0, lPreview);
    Body->insertWidget(1, lbPreview);
}
