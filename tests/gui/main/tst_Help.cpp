// SPDX-License-Identifier: GPL-3.0-or-later
// Help > Help Topics: F1 opens the manual the program carries, and every topic a new user needs is in it.
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

#include "core/files/StartUp.h"
#include "gui/main/HelpWindow.h"
#include "gui/main/MainWindow.h"
#include "helpers/TestSupport.h"

class TestHelp : public QObject
{
    Q_OBJECT

  private slots:
    // QtTest runs init before every test function, so each test starts from the state
    // InitTestState sets up.
    void init() { InitTestState(); }

    void f1OpensTheManualOnce()
    {
        // The recorder collects every message box the windows try to show. The test ends by
        // requiring that it caught none.
        TMessageRecorder recorder;
        TMainWindow frm;
        frm.show();
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        // F1 must be the shortcut of the Help Topics action, so the key press below reaches the
        // manual through that action.
        QCOMPARE(frm.nHelpTopics->shortcut(), QKeySequence(Qt::Key_F1));
        QTest::keyClick(&frm, Qt::Key_F1);
        auto* help = frm.findChild<THelpWindow*>();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        // More than 2000 characters shows that a real manual was loaded. A failed load would leave
        // the browser nearly empty.
        QVERIFY(help->Browser->document()->characterCount() > 2000);
        QCOMPARE(help->windowTitle(), QStringLiteral("QB-H52 Programmer Help"));
        // Closing only hides the help window. The toolbar request that follows must show that same
        // window again instead of creating a second THelpWindow child, so exactly one is found.
        help->close();
        frm.tbHelp->trigger();
        QCOMPARE(frm.findChildren<THelpWindow*>().size(), 1);
        QVERIFY(help->isVisible());
        QVERIFY(recorder.Shown.isEmpty());
    }

    void theManualCoversEveryTopic_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("words");
        // Each row pairs a contents anchor with a phrase that only that section's text carries.
        QTest::newRow("getting started") << "start"
                                         << "Read From Radio";
        QTest::newRow("virtual radio") << "sim"
                                       << "qbh52-radio-sim";
        QTest::newRow("windows") << "windows"
                                 << "transmit power calibration";
        QTest::newRow("port") << "port"
                              << "dialout";
        QTest::newRow("files") << "files"
                               << "backups";
        QTest::newRow("command line") << "cli"
                                      << "qbh52-cli";
        QTest::newRow("known limit") << "limit"
                                     << "block n with a correct header but the bytes of block n+1";
    }

    void theManualCoversEveryTopic()
    {
        QFETCH(QString, anchor);
        QFETCH(QString, words);
        THelpWindow help;
        help.show();
        // The phrase may appear anywhere in the plain text. The anchor check below separately
        // proves that the section can be reached.
        QVERIFY(help.Browser->toPlainText().contains(words));
        // The contents link reaches its section: the view scrolls away from the top.
        help.Browser->scrollToAnchor(anchor);
        QVERIFY(help.Browser->verticalScrollBar()->value() > 0);
    }

    // Under Chinese the manual is the Chinese one, with the same sections; back in English, the English one.
    void theManualSpeaksTheChosenLanguage()
    {
        gAll.LanguageName = "Chinese";
        THelpWindow help;
        help.show();
        QCOMPARE(help.windowTitle(), QString::fromUtf8("QB-H52 写频软件帮助"));
        QVERIFY(help.Browser->toPlainText().contains(QString::fromUtf8("通信端口")));
        // The Chinese manual keeps the group name dialout untranslated, just as the English manual
        // does.
        QVERIFY(help.Browser->toPlainText().contains(QStringLiteral("dialout")));
        // The keys section is checked only here; it has no row in the English data table.
        for (const char* anchor : {"start", "sim", "windows", "port", "files", "cli", "keys"}) {
            // Each anchor starts from the top. Without this reset, an earlier scroll would leave a
            // positive value even for an anchor that does not exist.
            help.Browser->verticalScrollBar()->setValue(0);
            help.Browser->scrollToAnchor(QString::fromLatin1(anchor));
            QVERIFY2(help.Browser->verticalScrollBar()->value() > 0, anchor);
        }
        gAll.LanguageName = "English";
        // ShowManual reloads the manual in the current language in the same window. The English
        // title shows that the Chinese text was replaced.
        help.ShowManual();
        QCOMPARE(help.windowTitle(), QStringLiteral("QB-H52 Programmer Help"));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_Help.moc"
