// Pure pieces of the gateway: token signing and storage key checks.
#include <gtest/gtest.h>
#include <QJsonObject>

#include "Jwt.h"
#include "StorageKey.h"

TEST(Jwt, SignedTokensVerifyAndAlteredOnesDoNot) {
  const QByteArray secret = "0123456789abcdef0123456789abcdef";
  const QByteArray token = Jwt::sign({{"role", "anon"}, {"exp", 2000}}, secret);
  QJsonObject claims;
  EXPECT_EQ(Jwt::verify(token, secret, 1000, &claims), Jwt::Check::Valid);
  EXPECT_EQ(claims.value(QLatin1String("role")).toString(), QStringLiteral("anon"));
  EXPECT_EQ(Jwt::verify(token, secret, 2000, &claims), Jwt::Check::Expired);
  EXPECT_EQ(Jwt::verify(token, secret + "x", 1000, &claims), Jwt::Check::BadSignature);
  QByteArray altered = token;
  altered[altered.indexOf('.') + 2] ^= 1;
  EXPECT_NE(Jwt::verify(altered, secret, 1000, &claims), Jwt::Check::Valid);
  // "alg":"none" is never accepted.
  const QByteArray none =
      Jwt::base64Url(R"({"alg":"none"})") + '.' + Jwt::base64Url(R"({"role":"service_role"})") + '.';
  EXPECT_EQ(Jwt::verify(none, secret, 1000, &claims), Jwt::Check::Malformed);
}

TEST(StorageKey, OnlyPlainSegmentsPass) {
  struct Case {
    const char *key;
    bool valid;
  };
  for (const Case &c :
       {Case{"u/a.jpg", true}, Case{"u/镜头 1.jpg", true}, Case{"teams/t/x.png", true}, Case{"", false},
        Case{"/u/a.jpg", false}, Case{"u//a.jpg", false}, Case{"u/./a.jpg", false}, Case{"u/../a.jpg", false},
        Case{"..", false}, Case{"u\\a.jpg", false}, Case{"u/a.jpg/", false}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(StorageKey::isValid(QString::fromUtf8(c.key)), c.valid);
  }
  EXPECT_FALSE(StorageKey::isValid(QStringLiteral("u/a") + QChar(0) + QStringLiteral(".jpg")));
  EXPECT_TRUE(StorageKey::segmentsFromEncoded("u/%2E%2E/a.jpg").isEmpty());
  EXPECT_EQ(StorageKey::segmentsFromEncoded("u/%E9%95%9C.jpg"),
            (QStringList{QStringLiteral("u"), QStringLiteral("镜.jpg")}));
  EXPECT_EQ(StorageKey::filePath(QStringLiteral("/data"), QStringLiteral("avatars"),
                                 {QStringLiteral("u"), QStringLiteral("a.jpg")}),
            QStringLiteral("/data/avatars/u/a.jpg"));
  EXPECT_TRUE(StorageKey::filePath(QStringLiteral("/data"), QStringLiteral(".."), {QStringLiteral("a.jpg")})
                  .isEmpty());
}
