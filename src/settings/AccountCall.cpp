#include "settings/AccountCall.h"

#include "auth/AuthService.h"

QCoro::Task<> runAccountCall(QPointer<AuthService> auth, std::function<QCoro::Task<bool>(AuthService &)> operation,
                             QPointer<QWidget> owner, std::function<void(bool, QString)> done) {
  if (!auth) co_return;
  QCoro::Task<bool> task = operation(*auth);
  const bool ok = co_await task;
  if (!owner || !auth) co_return;
  done(ok, auth->errorMessage().value_or(QString()));
}
