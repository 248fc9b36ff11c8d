// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the desktop shows it: every control named for a screen reader, and Qt's own texts (standard
// buttons, file dialogs) in the language the user chose.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include "core/files/LanguageFile.h"
#include "core/files/StartUp.h"
#include "gui/kit/ApplyLanguage.h"
#include "gui/link/LinkDialogs.h"
#include "gui/link/PortWindow.h"
#include "gui/main/LanguageWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/main/ModelWindow.h"
#include "helpers/ModalHelper.h"
#include "helpers/TestSupport.h"
#include "qt/PortList.h"

namespace
{
// Only widgets a user operates directly count as controls: every kind of button, combo boxes, line
// edits, spin boxes, sliders and item views. Labels, frames and other display widgets are never
// checked.
bool IsControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
}

// The controls a user can reach in the window that a screen reader could not name, by object name.
QStringList UnnamedControls(QWidget* window)
{
    // Each entry has the form window.widget(Class), so a failure message points straight at the
    // control that lacks a name.
    QStringList unnamed;
    // findChildren searches recursively, so controls inside group boxes, tabs and nested layouts
    // are covered too.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A combo box's own line edit and list belong to the box, a scroll bar to its view; a disabled control
        // cannot be reached.
        if (!IsControl(widget) || !widget->isVisible() || !widget->isEnabled() ||
            qobject_cast<QComboBox*>(widget->parentWidget()) || qobject_cast<QScrollBar*>(widget))
            continue;
        // A missing accessible interface and a name made only of spaces both count as unnamed.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << window->objectName() + QLatin1Char('.') + widget->objectName() + QLatin1Char('(') +
                           QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(')');
    }
    return unnamed;
}

QString CancelText()
{
    // This throwaway button box takes its Cancel text from the Qt translation installed at that
    // moment, so the helper shows which language Qt's own texts are currently using.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text();
}
} // namespace

class TestLooks : public QObject
{
    Q_OBJECT

  private slots:
    void init() { InitTestState(); }

    void everyControlOfTheEditorsIsNamed()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        QStringList unnamed;
        // Each command opens or activates its editor. The active MDI subwindow is then that
        // editor, and its inner widget is scanned.
        for (TCommand command :
             {TCommand::ChannelTable, TCommand::ChannelEdit, TCommand::VfoEdit, TCommand::FmRadio, TCommand::Vox,
              TCommand::Scan, TCommand::OptionalFunctions, TCommand::Dtmf, TCommand::RadioInfo}) {
            frm.ExecuteCommand(command);
            QMdiSubWindow* window = frm.MdiArea->activeSubWindow();
            QVERIFY(window);
            unnamed << UnnamedControls(window->widget());
        }
        // The failures from all editors are joined, so a single run lists every unnamed control.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
    }

    void everyControlOfTheDialogsIsNamed()
    {
        TModelWindow model;
        model.show();
        // The port window is built over a port list made from the shared settings in gAll.
        TPortList ports(gAll);
        TPortWindow port(ports);
        port.show();
        // Both dialogs are shown without exec, so their controls can be inspected directly without
        // a modal loop.
        const QStringList unnamed = UnnamedControls(&model) + UnnamedControls(&port);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
    }

    // A list is read with the caption of its label, in the language chosen.
    void namesFollowTheLanguage()
    {
        TModelWindow model;
        model.show();
        // The first combo box the model dialog holds serves as the sample list.
        auto* list = model.findChild<QComboBox*>();
        QVERIFY(list);
        const QString english = list->accessibleName();
        QVERIFY(!english.isEmpty());
        // Setting the name and index alone changes nothing on screen. ApplyLanguage re-texts the
        // dialog, and the list's accessible name must change along with its label's caption.
        gAll.LanguageName = "Chinese";
        gAll.LanguageIndex = 1;
        ApplyLanguage(&model, true);
        QVERIFY(!list->accessibleName().isEmpty());
        QVERIFY(list->accessibleName() != english);
    }

    void qtTextsSpeakTheChosenLanguage()
    {
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        // Before any language change, Qt's standard button text is English.
        QCOMPARE(CancelText(), QStringLiteral("Cancel"));
        // WhenModal has to be armed before ExecuteCommand opens the modal language dialog; the
        // handler then picks a radio button and confirms. Button 1 gives Chinese and button 0
        // gives English, as the checks after each choice show.
        WhenModal<TLanguageWindow>([](TLanguageWindow* dialog) {
            dialog->cxLangs[1]->setChecked(true);
            dialog->btnOk->click();
        });
        frm.ExecuteCommand(TCommand::Language);
        // Choosing Chinese through the main window also installs Qt's Chinese translation, not
        // just the program's own texts.
        QCOMPARE(CancelText(), QStringLiteral("取消"));
        WhenModal<TLanguageWindow>([](TLanguageWindow* dialog) {
            dialog->cxLangs[0]->setChecked(true);
            dialog->btnOk->click();
        });
        frm.ExecuteCommand(TCommand::Language);
        QCOMPARE(CancelText(), QStringLiteral("Cancel"));
    }

    // The file dialogs' filters name their files once, in the language chosen.
    void fileFiltersSpeakTheChosenLanguage()
    {
        // Each call arms a handler that records the filters of the next modal file dialog and
        // rejects it. The open then ends with no file chosen, and the captured filters are
        // returned.
        const auto filtersOf = [](TFileType type) {
            QStringList filters;
            WhenModal<QFileDialog>([&filters](QFileDialog* dialog) {
                filters = dialog->nameFilters();
                dialog->reject();
            });
            AskOpenFileName(nullptr, type);
            return filters;
        };
        // Each list holds a single entry: the file type is named once, and no second catch-all
        // filter is added.
        QCOMPARE(filtersOf(TFileType::Data), QStringList{QStringLiteral("Data files (*.dat)")});
        QCOMPARE(filtersOf(TFileType::Csv), QStringList{QStringLiteral("CSV files (*.csv)")});
        // Only the message texts are reloaded here, without ApplyLanguage, yet the filter text
        // must follow them.
        LoadMessageTexts(gLanguage, gAll, "Chinese");
        QCOMPARE(filtersOf(TFileType::Data), QStringList{QString::fromUtf8("数据文件 (*.dat)")});
    }
};

QTEST_MAIN(TestLooks)
#include "tst_Looks.moc"
