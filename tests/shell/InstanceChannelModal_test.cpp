// The running copy with a modal window up: the later start gets its answer at once and ends;
// the file is handed on only when the window is gone.

#include "shell/InstanceChannel.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <future>
#include <string>
#include <vector>

class InstanceChannelModalTest : public QObject {
    Q_OBJECT

private slots:
    void aModalQuestionDelaysTheFileButNotTheAnswer() {
        TempDir dir;
        const QString path = QString::fromStdString(dir.File("k.socket"));
        InstanceChannel running(path);
        QCOMPARE(running.Start(""), InstanceChannel::Role::Running);
        std::vector<std::string> received;
        bool receivedWhileModal = false;
        connect(&running, &InstanceChannel::Received, this, [&](const std::string& text) {
            receivedWhileModal = receivedWhileModal || QApplication::activeModalWidget();
            received.push_back(text);
        });

        QDialog question;
        std::future<InstanceChannel::Role> later;
        InstanceChannel::Role role = InstanceChannel::Role::Running;
        bool answeredWhileModal = false;
        QTimer::singleShot(0, &question, [&] {
            later = std::async(std::launch::async,
                               [&] { return InstanceChannel(path).Start("/strony/a.html"); });
            // The start ends while the question is still up.
            answeredWhileModal = QTest::qWaitFor(
                [&] {
                    return later.wait_for(std::chrono::milliseconds(0)) ==
                           std::future_status::ready;
                },
                10000);
            role = later.get();
            QTest::qWait(300);  // the text is not handed on meanwhile
            question.reject();
        });
        question.exec();
        QVERIFY(answeredWhileModal);
        QCOMPARE(role, InstanceChannel::Role::HandedOver);
        QTRY_COMPARE(received, std::vector<std::string>{"/strony/a.html"});
        QVERIFY(!receivedWhileModal);
    }
};

QTEST_MAIN(InstanceChannelModalTest)
#include "InstanceChannelModal_test.moc"
