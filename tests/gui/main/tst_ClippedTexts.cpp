// SPDX-License-Identifier: GPL-3.0-or-later
// No text of any window is cut short: every caption, list item, button and tree entry fits the room its control
// has, in English and in Chinese. Run once as it is and once with QT_SCALE_FACTOR=2 (a high-DPI screen), where
// fonts are measured at twice the pixels and a size fixed for one screen shows.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include "core/files/StartUp.h"
#include "gui/channels/BatchEditor.h"
#include "gui/channels/TonePicker.h"
#include "gui/link/PortWindow.h"
#include "gui/link/ReadWindow.h"
#include "gui/link/WriteWindow.h"
#include "gui/main/AboutWindow.h"
#include "gui/main/LanguageWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/main/ModelWindow.h"
#include "helpers/ModalHelper.h"
#include "helpers/TestSupport.h"
#include "qt/PortList.h"

namespace
{
QString Shown(QString text)
{
    // Removes each ampersand not followed by another, so "&Ok" measures as "Ok" and "A&&B" as
    // "A&B".
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Builds a message such as window.widget "text", so a failure names where the cut text is.
QString Where(const QWidget* window, const QWidget* widget, const QString& text)
{
    return window->objectName() + QLatin1Char('.') + widget->objectName() + QStringLiteral(" \"") + text +
           QLatin1Char('"');
}

// The widest item of a list against its text field (the box less its arrow and frame).
bool ComboFits(QComboBox* combo, QString& widest)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    // room is the width of the edit field the style leaves inside the box, not the width of the
    // whole box.
    const int room =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    for (int i = 0; i < combo->count(); ++i) {
        // When several items are too wide, widest ends up holding the last of them, not the widest
        // one; any single item is enough to fail.
        if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > room)
            widest = combo->itemText(i);
    }
    // The caller passes an empty string, so an empty result means every item fitted.
    return widest.isEmpty();
}

bool LabelFits(const QLabel* label)
{
    // Wrapped, empty and rich-text labels are not measured and count as fitting.
    if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return true;
    const QSize need = label->sizeHint();
    // Width is held to the full size hint, while height is held only to one line of the font.
    return label->width() >= need.width() && label->height() >= label->fontMetrics().height();
}

bool ButtonFits(const QAbstractButton* button)
{
    // A tool bar button shows its picture; its text is the tooltip.
    if (auto* tool = qobject_cast<const QToolButton*>(button);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return true;
    // Check boxes and radio buttons are held to their size hint, which includes the indicator.
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
        return button->width() >= button->sizeHint().width();
    const int text = button->fontMetrics().horizontalAdvance(Shown(button->text()));
    // An icon adds its width plus 4 pixels to the room needed. For example, 50 pixels of text with
    // a 16-pixel icon need a width of at least 50 + 20 + 6 = 76.
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return button->text().isEmpty() || button->width() >= text + icon + 6;
}

bool TreeFits(QTreeWidget* tree, QString& cut)
{
    // Every item, children included, is compared with the width its index asks for. cut keeps the
    // first-column text of the last item that is too narrow.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const int need = tree->sizeHintForIndex(tree->indexFromItem(*it)).width();
        if (tree->visualItemRect(*it).width() < need)
            cut = (*it)->text(0);
    }
    return cut.isEmpty();
}

// The texts of the window's visible controls that do not fit their controls.
QStringList ClippedTexts(QWidget* window)
{
    QStringList clipped;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // isVisibleTo(window) skips controls hidden within the window, judged against the window
        // rather than the screen.
        if (!widget->isVisibleTo(window))
            continue;
        QString widest;
        // The first matching type decides, so each widget is checked under one branch only; a
        // group box title must fit in its width less 16 pixels.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !LabelFits(label))
            clipped << Where(window, label, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !ButtonFits(button))
            clipped << Where(window, button, button->text());
        else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !ComboFits(combo, widest))
            clipped << Where(window, combo, widest);
        else if (auto* group = qobject_cast<QGroupBox*>(widget);
                 group && group->fontMetrics().horizontalAdvance(Shown(group->title())) + 16 > group->width())
            clipped << Where(window, group, group->title());
        else if (auto* tree = qobject_cast<QTreeWidget*>(widget); tree && !TreeFits(tree, widest))
            clipped << Where(window, tree, widest);
    }
    return clipped;
}

void ChooseLanguage(TMainWindow& frm, int index)
{
    // The handler is set up before the command opens the modal language dialog. It checks the
    // radio button at index and presses Ok.
    WhenModal<TLanguageWindow>([index](TLanguageWindow* dialog) {
        dialog->cxLangs[index]->setChecked(true);
        dialog->btnOk->click();
    });
    frm.ExecuteCommand(TCommand::Language);
}

// The dialog is built from the given arguments, shown, and waited on until exposed so its layout
// has real sizes. A dialog that never shows is reported as "not shown" instead of passing with an
// empty list.
template <class TDialog, class... TArgs> QStringList ClippedInDialog(TArgs&... args)
{
    TDialog dialog(args...);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return {QStringLiteral("not shown")};
    return ClippedTexts(&dialog);
}
} // namespace

class TestClippedTexts : public QObject
{
    Q_OBJECT

  private slots:
    void init() { InitTestState(); }

    void everyWindowShowsItsTextsWhole_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
    }

    void everyWindowShowsItsTextsWhole()
    {
        // language is the index of the radio button chosen in the language dialog: 0 for English,
        // 1 for Chinese.
        QFETCH(int, language);
        TMessageRecorder recorder;
        TMainWindow frm;
        // A large fixed size gives the main window and its sub-windows plenty of room, so the cuts
        // found come from the controls' own sizes.
        frm.resize(1600, 1000);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        // The language is switched through the dialog, as a user would do it, before any window is
        // measured.
        ChooseLanguage(frm, language);
        QStringList clipped = ClippedTexts(&frm);
        for (TCommand command :
             {TCommand::ChannelEdit, TCommand::VfoEdit, TCommand::FmRadio, TCommand::Vox, TCommand::Scan,
              TCommand::OptionalFunctions, TCommand::Dtmf, TCommand::RadioInfo, TCommand::BatchEdit}) {
            // Each command opens an MDI sub-window. The active one is taken to be the one just
            // opened, and its inner widget is measured.
            frm.ExecuteCommand(command);
            QMdiSubWindow* window = frm.MdiArea->activeSubWindow();
            QVERIFY(window);
            clipped << ClippedTexts(window->widget());
        }
        TPortList ports(gAll);
        clipped << ClippedInDialog<TModelWindow>() << ClippedInDialog<TPortWindow>(ports)
                << ClippedInDialog<TLanguageWindow>() << ClippedInDialog<TAboutWindow>()
                << ClippedInDialog<TTonePicker>() << ClippedInDialog<TReadWindow>(ports)
                << ClippedInDialog<TWriteWindow>(ports);
        ChooseLanguage(frm, 0);
        // All cut texts are joined one per line into the failure message, so a single run names
        // every cut control.
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestClippedTexts)
#include "tst_ClippedTexts.moc"
