#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class AuthService;

// Runs one account operation of the session and hands its answer and the session's error text to
// `done`, unless the session or `owner` went away meanwhile.
QCoro::Task<> runAccountCall(QPointer<AuthService> auth, std::function<QCoro::Task<bool>(AuthService &)> operation,
                             QPointer<QWidget> owner, std::function<void(bool, QString)> done);
