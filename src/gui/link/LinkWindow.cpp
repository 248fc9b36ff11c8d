// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/link/LinkWindow.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/files/StartUp.h"
#include "core/link/TransferEngine.h"
#include "gui/kit/ApplyLanguage.h"
#include "gui/kit/DialogButtons.h"
#include "gui/kit/MessageBox.h"

// Link is built on gAll and the ports, but it has no engine until Attach gives it one.
TLinkWindow::TLinkWindow(QWidget* parent, TPortList& ports) : QDialog(parent), Link(gAll, ports) {}

TLinkWindow::~TLinkWindow()
{
    // Link is detached before the engine is freed, so it never holds a pointer to a destroyed
    // engine.
    Link.SetEngine(nullptr);
    Engine.reset();
}

void TLinkWindow::Attach(std::unique_ptr<TLinkEngine> engine)
{
    // The window owns the engine, and Link only gets its raw pointer.
    Engine = std::move(engine);
    Link.SetEngine(Engine.get());
}

void TLinkWindow::ShowMessage(const TLinkMessage& message)
{
    ShowMessageBox(QString::fromStdString(message.Caption), QString::fromStdString(message.Text),
                   IsLinkSuccess(message.Key) ? TMessageKind::Success : TMessageKind::Error);
}

bool TLinkWindow::Ask(const TLinkMessage& message, TQuestion question)
{
    const TMessageKind kind = question == TQuestion::YesNo ? TMessageKind::YesNo : TMessageKind::RetryCancel;
    const TAnswer answer =
        ShowMessageBox(QString::fromStdString(message.Caption), QString::fromStdString(message.Text), kind);
    // Only Yes or Retry count as agreement; Escape or the window button give No or Cancel, and so
    // false.
    return answer == TAnswer::Yes || answer == TAnswer::Retry;
}

void TLinkWindow::Finish()
{
    // Queued, so the dialog closes after the current call has returned rather than from inside it.
    QMetaObject::invokeMethod(
        this, [this] { done(QDialog::Accepted); }, Qt::QueuedConnection);
}

void TLinkWindow::done(int result)
{
    // Every close, accepted or rejected, first cancels the attached engine.
    if (Engine)
        Engine->Cancel();
    QDialog::done(result);
}

TTransferWindow::TTransferWindow(QWidget* parent, TPortList& ports, const char* formName, const QString& caption)
    : TLinkWindow(parent, ports)
{
    setObjectName(QString::fromLatin1(formName));
    setWindowTitle(caption);
    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setMinimumWidth(320);
    Body = new QVBoxLayout(this);
    Body->addWidget(pBar);
    Body->addLayout(NewOkCancelRow(this, btnOk, btnCancel, false));
    Body->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TTransferWindow::AttachTransfer(std::unique_ptr<TTransferEngine> engine)
{
    // A raw pointer into the engine that Attach hands to the base class; it stays valid while
    // Engine lives.
    Transfer = engine.get();
    connect(btnOk, &QPushButton::clicked, this, [this] { Transfer->Start(); });
    Attach(std::move(engine));
}

void TTransferWindow::Progress(int position, int maximum)
{
    // The range is set on every call, so the maximum may change during a transfer.
    pBar->setRange(0, maximum);
    pBar->setValue(position);
}

void TTransferWindow::Changed()
{
    btnOk->setEnabled(Transfer->OkEnabled());
}

void TTransferWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // std::exchange returns the old flag and sets it, so FormShow runs on the first show only and
    // applies the language before Transfer->Open.
    if (!std::exchange(Shown, true))
        FormShow();
}

void TTransferWindow::FormShow()
{
    ApplyLanguage(this, false);
    Transfer->Open();
}
