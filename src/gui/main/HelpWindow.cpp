// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/HelpWindow.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/files/StartUp.h"

namespace
{
constexpr int kManualWidth = 760;
constexpr int kManualHeight = 620;
} // namespace

QString ManualPageUrl(const std::string& languageName)
{
    // The language name goes into the resource path as it stands, so "de" looks for
    // ":/help/manual-de.html". An empty name skips that lookup and takes the English page.
    const QString translated = QStringLiteral(":/help/manual-%1.html").arg(QString::fromStdString(languageName));
    if (!languageName.empty() && QFile::exists(translated))
        return QStringLiteral("qrc") + translated;
    return QStringLiteral("qrc:/help/manual.html");
}

void THelpWindow::ShowManual()
{
    const QUrl page(ManualPageUrl(gAll.LanguageName));
    // The source is set only when the page differs. When the language has not changed, reopening
    // keeps the reader's place.
    if (Browser->source() != page)
        Browser->setSource(page);
    // The title comes from the loaded HTML, so a translated page names its own window, and the
    // accessible name follows it.
    setWindowTitle(Browser->documentTitle());
    Browser->setAccessibleName(windowTitle());
}

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fHelp"));
    auto* layout = new QVBoxLayout(this);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("tbManual"));
    // Links to the web (the licence) open in the desktop's browser; the manual's own anchors stay here.
    Browser->setOpenExternalLinks(true);
    ShowManual();
    layout->addWidget(Browser, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("bbHelp"));
    // close() on this dialog hides it, so HelpCommand can show the same window again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(kManualWidth, kManualHeight);
}
