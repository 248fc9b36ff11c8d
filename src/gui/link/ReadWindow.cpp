// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/link/ReadWindow.h"

#include "core/files/StartUp.h"

TReadWindow::TReadWindow(TPortList& ports, QWidget* parent)
    : TTransferWindow(parent, ports, "fReadRadio", QStringLiteral("Read Data From Radio"))
{
    // Engine stays a non-owning pointer for Completed; AttachTransfer takes ownership.
    auto engine = std::make_unique<TReadEngine>(gAll, gMacList, gLanguage, Link, *this);
    Engine = engine.get();
    AttachTransfer(std::move(engine));
}
