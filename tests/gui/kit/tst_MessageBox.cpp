// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes as the desktop shows them: the icon says what kind of news it is, the buttons what can be
// answered.
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QtTest>

#include "gui/kit/MessageBox.h"
#include "helpers/ModalHelper.h"

// Registering both enums with the meta-type system lets QTest columns hold them and lets QFETCH
// read them back.
Q_DECLARE_METATYPE(TMessageKind)
Q_DECLARE_METATYPE(TAnswer)

class TestMessageBox : public QObject
{
    Q_OBJECT

  private slots:
    // Each row pairs a message kind with the icon and the set of standard buttons the box must
    // show, the button the test presses, and the answer ShowMessageBox must return for it. Success
    // shares the Information icon, and the two question rows press No or Retry so that answers
    // other than Ok are also checked.
    void eachKindHasItsIconAndButtons_data()
    {
        QTest::addColumn<TMessageKind>("kind");
        // Icon and buttons are stored as plain ints so they compare directly with the ints read
        // from the shown box. The buttons column is the OR of the standard button flags, e.g. Yes
        // | No.
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<TAnswer>("answer");
        QTest::newRow("information") << TMessageKind::Information << int(QMessageBox::Information)
                                     << int(QMessageBox::Ok) << int(QMessageBox::Ok) << TAnswer::Ok;
        QTest::newRow("success") << TMessageKind::Success << int(QMessageBox::Information) << int(QMessageBox::Ok)
                                 << int(QMessageBox::Ok) << TAnswer::Ok;
        QTest::newRow("warning") << TMessageKind::Warning << int(QMessageBox::Warning) << int(QMessageBox::Ok)
                                 << int(QMessageBox::Ok) << TAnswer::Ok;
        QTest::newRow("error") << TMessageKind::Error << int(QMessageBox::Critical) << int(QMessageBox::Ok)
                               << int(QMessageBox::Ok) << TAnswer::Ok;
        QTest::newRow("yes/no, no") << TMessageKind::YesNo << int(QMessageBox::Question)
                                    << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No) << TAnswer::No;
        QTest::newRow("retry/cancel, retry")
            << TMessageKind::RetryCancel << int(QMessageBox::Question) << int(QMessageBox::Retry | QMessageBox::Cancel)
            << int(QMessageBox::Retry) << TAnswer::Retry;
    }

    void eachKindHasItsIconAndButtons()
    {
        QFETCH(TMessageKind, kind);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, pressed);
        QFETCH(TAnswer, answer);
        // Both start at -1, which matches no icon and no button set, so a box that never appeared
        // fails the comparisons below instead of passing.
        int shownIcon = -1;
        int shownButtons = -1;
        // The handler has to be set up before the call that opens the modal box. It records what
        // the box shows and then clicks the row's button to close it.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            shownIcon = box->icon();
            shownButtons = int(box->standardButtons());
            // The row's int is turned back into a StandardButton. The row must name a button that
            // this kind of box actually shows.
            box->button(QMessageBox::StandardButton(pressed))->click();
        });
        // The recorded values are compared only after the call returns, because the handler fills
        // them while the box is open.
        QCOMPARE(ShowMessageBox(QStringLiteral("Caption"), QStringLiteral("Text"), kind), answer);
        QCOMPARE(shownIcon, icon);
        QCOMPARE(shownButtons, buttons);
    }

    // Closing a question with Esc is never its affirmative answer.
    void escapeAnswersTheNegative()
    {
        // Each question kind is paired with the answer Esc must give: No for yes/no and Cancel for
        // retry/cancel.
        for (const auto& [kind, answer] :
             {std::pair{TMessageKind::YesNo, TAnswer::No}, {TMessageKind::RetryCancel, TAnswer::Cancel}}) {
            // Esc is sent to the box itself. The test expects the box to close with its negative
            // answer rather than stay open.
            WhenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
            QCOMPARE(ShowMessageBox(QStringLiteral("Caption"), QStringLiteral("Text"), kind), answer);
        }
    }

    // A file name, a channel name or a radio's answer that looks like markup is shown as typed, not rendered.
    void textIsShownAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        // Each row is text that rich text would render differently: a font tag, bold with an HTML
        // entity, and a link.
        QTest::newRow("font") << QStringLiteral("Cannot open file \"<font color=red size=7>BIG.csv\".");
        QTest::newRow("bold and entity") << QStringLiteral("<b>CH-001</b> &amp; more");
        QTest::newRow("link") << QStringLiteral("<a href=\"file:///etc\">click</a>");
    }

    void textIsShownAsTyped()
    {
        QFETCH(QString, text);
        // format starts as RichText, so the check below passes only if the label was found and
        // reported PlainText.
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        QSize shownSize, plainSize;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            // The label is looked up by the object name QMessageBox gives its text label. If it is
            // not found, format stays RichText and the test fails.
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                format = label->textFormat();
                shown = label->text();
                shownSize = label->sizeHint();
                // A separate plain-text label with the same font and wrapping gives the size the
                // text needs as typed. A label that rendered the markup would report a different
                // size hint.
                QLabel plain;
                plain.setFont(label->font());
                plain.setTextFormat(Qt::PlainText);
                plain.setWordWrap(label->wordWrap());
                plain.setText(text);
                plainSize = plain.sizeHint();
            }
            // Ok is the Error kind's only button, so clicking it ends the box.
            box->button(QMessageBox::Ok)->click();
        });
        // The answer is not checked here; only what the label showed matters.
        ShowMessageBox(QStringLiteral("Caption"), text, TMessageKind::Error);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, text);
        // Equal size hints show that the text is laid out as plain characters, not merely stored
        // unchanged.
        QCOMPARE(shownSize, plainSize);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_MessageBox.moc"
