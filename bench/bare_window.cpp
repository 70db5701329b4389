// The toolkit's floor for start-up and memory: a window with one label,
// placed, sized and shown the way the program shows its own. In the
// browser it marks its first frame on the page's timeline as the program
// does, for web_startup_bench.py.
#include <QApplication>
#include <QLabel>

#ifdef Q_OS_WASM
#include "web/page_contract.h"

#include <QEvent>

#include <emscripten/val.h>

#include <string>

namespace {

class MarkFirstFrame final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [] {
                emscripten::val::global("performance").call<emscripten::val>("mark", std::string(pageContract::marks::firstFrame));
            }, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace
#endif

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    auto *label = new QLabel(QStringLiteral("Angle A"), &window);
    label->setGeometry(8, 16, 64, 20);
    window.move(251, 276);
    window.resize(625, 443);
#ifdef Q_OS_WASM
    window.installEventFilter(new MarkFirstFrame(&window));
#endif
    window.show();
    window.activateWindow();
    return application.exec();
}
