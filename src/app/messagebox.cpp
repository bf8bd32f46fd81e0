// SPDX-License-Identifier: MIT
#include "app/messagebox.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace quillvane::app {

namespace {
ErrorBox::Hook& hook()
{
    static ErrorBox::Hook h;
    return h;
}
} // namespace

void ErrorBox::setHook(Hook h)
{
    hook() = std::move(h);
}

void ErrorBox::show(QWidget* parent, const QString& text)
{
    if (hook()) {
        hook()(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("ErrorBox", "Error"), text,
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

} // namespace quillvane::app
