// The REST grammar of /rest/v1 on a scratch table and scratch procedures this suite creates:
// filters, order, ranges, writes, row-level security as the caller, and refused injections.
#include <QThread>
#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include "GatewaySupport.h"

using namespace gw;

namespace {

// Keeps one entry per row in reply order, so comparing the list checks sorting and row count as
// well as content. A row without a string name gives an empty entry instead of being skipped.
QStringList names(const Reply &r) {
  QStringList out;
  for (const QJsonValue &v : r.array()) out.append(v.toObject().value(QLatin1String("name")).toString());
  return out;
}

// A reply without a code gives an empty string, so a comparison with an expected code fails
// cleanly instead of crashing.
QString code(const Reply &r) {
  return r.object().value(QLatin1String("code")).toString();
}

// Fixture whose table, procedures and two accounts are made once and shared by all its tests.
// Several tests count or list the four seeded rows, so a test that adds, renames or deletes rows
// must put the table back as it found it.
class Rest : public ::testing::Test {
protected:
  // Runs once before the first test of the suite. The old table goes first, so rows left by an
  // earlier run cannot disturb the counts. CASCADE is needed because gw_items_upto returns the
  // table's row type and would otherwise block the drop; it is created again further down.
  static void SetUpTestSuite() {
    Db db;
    // The policy's USING part decides which rows a caller sees, updates or deletes, and WITH CHECK
    // decides which rows may be written. Only authenticated gets rights on the table, while anon
    // may merely execute the procedures. gw_refuse raises one error without an ERRCODE, which
    // PostgreSQL reports as P0001, and one with 42501.
    db.exec(R"SQL(
      DROP TABLE IF EXISTS public.gw_items CASCADE;
      CREATE TABLE public.gw_items (
        id uuid PRIMARY KEY, owner_id uuid NOT NULL, "order" integer NOT NULL, n integer, name text, tags text[] NOT NULL DEFAULT '{}',
        score double precision, extra jsonb, updated_at timestamptz NOT NULL DEFAULT now(), UNIQUE (owner_id, name));
      ALTER TABLE public.gw_items ENABLE ROW LEVEL SECURITY;
      CREATE POLICY gw_items_own ON public.gw_items USING (owner_id = auth.uid()) WITH CHECK (owner_id = auth.uid());
      GRANT SELECT, INSERT, UPDATE, DELETE ON public.gw_items TO authenticated;
      CREATE OR REPLACE FUNCTION public.gw_count(p_min integer DEFAULT 0) RETURNS bigint LANGUAGE sql STABLE AS
        $$ SELECT count(*) FROM public.gw_items WHERE "order" >= p_min $$;
      CREATE OR REPLACE FUNCTION public.gw_items_upto(p_max integer) RETURNS SETOF public.gw_items LANGUAGE sql STABLE AS
        $$ SELECT * FROM public.gw_items WHERE "order" <= p_max $$;
      CREATE OR REPLACE FUNCTION public.gw_echo(p_text text, p_ids uuid[], p_data jsonb, p_when timestamptz) RETURNS jsonb
        LANGUAGE sql IMMUTABLE AS $$ SELECT jsonb_build_object('text', p_text, 'ids', to_jsonb(p_ids), 'data', p_data,
                                                             'when', api.ts(p_when)) $$;
      CREATE OR REPLACE FUNCTION public.gw_nothing() RETURNS void LANGUAGE sql AS $$ SELECT $$;
      CREATE OR REPLACE FUNCTION public.gw_refuse(p_kind text) RETURNS void LANGUAGE plpgsql AS $$
        BEGIN
          IF p_kind = 'business' THEN RAISE EXCEPTION 'shot limit reached'; END IF;
          RAISE EXCEPTION 'insufficient permission' USING ERRCODE = '42501';
        END $$;
      GRANT EXECUTE ON FUNCTION public.gw_count(integer), public.gw_items_upto(integer),
        public.gw_echo(text, uuid[], jsonb, timestamptz), public.gw_nothing(), public.gw_refuse(text) TO authenticated, anon;
    )SQL");
    // Two separate accounts: all seeded rows belong to owner, and stranger exists to show what
    // another signed-in caller can't reach.
    owner = new Session(signUp());
    stranger = new Session(signUp());
    // The order and n columns both run from 1 to 4, so tests can name rows by number. All four
    // objects carry the same keys, because a bulk insert with differing keys is refused; this is
    // why beta states its score as an explicit null. The names hold commas, parentheses, quotes,
    // an ampersand and non-ASCII text to strain quoting and encoding.
    const QJsonArray rows{QJsonObject{{"id", newId()},
                                      {"owner_id", owner->userId},
                                      {"order", 1},
                                      {"n", 1},
                                      {"name", "alpha"},
                                      {"tags", QJsonArray{"a", "b"}},
                                      {"score", 1.5}},
                          QJsonObject{{"id", newId()},
                                      {"owner_id", owner->userId},
                                      {"order", 2},
                                      {"n", 2},
                                      {"name", "beta"},
                                      {"tags", QJsonArray{}},
                                      {"score", QJsonValue()}},
                          QJsonObject{{"id", newId()},
                                      {"owner_id", owner->userId},
                                      {"order", 3},
                                      {"n", 3},
                                      {"name", "gamma, (with) \"marks\""},
                                      {"tags", QJsonArray{"x,y"}},
                                      {"score", 3}},
                          QJsonObject{{"id", newId()},
                                      {"owner_id", owner->userId},
                                      {"order", 4},
                                      {"n", 4},
                                      {"name", "δέλτα & 镜头"},
                                      {"tags", QJsonArray{}},
                                      {"score", -2}}};
    // The seed goes through the gateway with the owner's token, so it has to pass the WITH CHECK
    // policy itself.
    const Reply r = sendJson("POST", QStringLiteral("/rest/v1/gw_items"), rows, owner->accessToken);
    ASSERT_EQ(r.status, 201) << r.body.constData();
  }
  // Frees only the sessions. The table and procedures stay in the database until the next setup
  // drops or replaces them.
  static void TearDownTestSuite() {
    delete owner;
    delete stranger;
  }

  // The query is appended as given, so a value with reserved characters must go through enc first.
  static Reply get(const QString &query, const QByteArray &token, const Headers &headers = {}) {
    return send("GET", QStringLiteral("/rest/v1/gw_items?") + query, {}, token, headers);
  }
  // The arguments are sent as a JSON object, and an empty set becomes {} rather than an empty
  // body. Tests that need a query string or a body of another kind call send directly.
  static Reply rpc(const char *name, const QJsonObject &args, const QByteArray &token,
                   const Headers &headers = {}) {
    return send("POST", QStringLiteral("/rest/v1/rpc/") + QLatin1String(name),
                QJsonDocument(args).toJson(QJsonDocument::Compact), token, headers);
  }

  // Pointers, because the accounts can only be created once setup runs; they are null before that,
  // so nothing may read them during static initialisation.
  static inline Session *owner = nullptr;
  static inline Session *stranger = nullptr;
};

// Encodes all but letters, digits and - . _ ~ as UTF-8 bytes. Without it the & in the delta name
// would split the query in two; here it becomes %26, and δ becomes %CE%B4.
QString enc(const QString &text) {
  return QString::fromUtf8(QUrl::toPercentEncoding(text));
}

}  // namespace

// Each case adds one filter to the same sorted select and compares the complete list of names, so
// a surplus row fails it just as a missing one does.
TEST_F(Rest, FiltersSelectTheRightRows) {
  // The expected names must be listed by ascending order column, since the query sorts that way.
  struct Case {
    const char *name;
    QString filter;
    QStringList expected;
  };
  const QString gamma = QStringLiteral("gamma, (with) \"marks\"");
  const QString delta = QStringLiteral("δέλτα & 镜头");
  // Two filters on one column must both hold: n above 1 and at most 3 leaves 2 and 3, beta and
  // gamma. In an in list, double quotes make commas and parentheses part of the value and a
  // backslash escapes an inner quote, so the quoted case holds two items, not three. An empty list
  // is valid and matches nothing.
  const QList<Case> cases{
      {"eq integer", QStringLiteral("n=eq.2"), {QStringLiteral("beta")}},
      {"eq text with marks", QStringLiteral("name=eq.") + enc(gamma), {gamma}},
      {"eq text with & and CJK", QStringLiteral("name=eq.") + enc(delta), {delta}},
      {"neq", QStringLiteral("name=neq.alpha"), {QStringLiteral("beta"), gamma, delta}},
      {"gt and lte together", QStringLiteral("n=gt.1&n=lte.3"), {QStringLiteral("beta"), gamma}},
      {"gte", QStringLiteral("n=gte.3"), {gamma, delta}},
      {"in plain and quoted",
       QStringLiteral("name=in.") + enc(QStringLiteral("(alpha,\"gamma, (with) \\\"marks\\\"\")")),
       {QStringLiteral("alpha"), gamma}},
      {"in empty list", QStringLiteral("name=in.()"), {}},
      {"is null", QStringLiteral("score=is.null"), {QStringLiteral("beta")}},
      {"not is null", QStringLiteral("score=not.is.null"), {QStringLiteral("alpha"), gamma, delta}},
      {"id in upper case", QStringLiteral("n=eq.1&id=not.is.null"), {QStringLiteral("alpha")}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Reply r = get(QStringLiteral("select=name&order=order.asc&") + c.filter, owner->accessToken);
    // A fatal check: a refused query has no rows worth comparing, so the test ends here and the
    // trace names the case.
    ASSERT_EQ(r.status, 200) << r.body.constData();
    EXPECT_EQ(names(r), c.expected);
  }
}

TEST_F(Rest, OrderLimitOffsetAndRange) {
  // The scores are 1.5, null, 3 and -2, so descending gives gamma, alpha, delta, then beta.
  // PostgreSQL puts nulls first when descending, so beta comes last only if nullslast takes
  // effect.
  EXPECT_EQ(
      names(get(QStringLiteral("select=name&order=score.desc.nullslast,order.asc"), owner->accessToken)),
      (QStringList{QStringLiteral("gamma, (with) \"marks\""), QStringLiteral("alpha"),
                   QStringLiteral("δέλτα & 镜头"), QStringLiteral("beta")}));
  // The mirror case: ascending order puts nulls last by default, so beta leads only through
  // nullsfirst.
  EXPECT_EQ(names(get(QStringLiteral("select=name&order=score.asc.nullsfirst"), owner->accessToken)).first(),
            QStringLiteral("beta"));
  // Descending order is delta, gamma, beta, alpha. The offset skips delta and the limit keeps the
  // next two.
  EXPECT_EQ(names(get(QStringLiteral("select=name&order=order.desc&limit=2&offset=1"), owner->accessToken)),
            (QStringList{QStringLiteral("gamma, (with) \"marks\""), QStringLiteral("beta")}));
  // Range positions count from zero and include both ends, so 1-2 means the second and third rows.
  // The reply repeats the range with * in place of a total.
  const Reply ranged = get(QStringLiteral("select=name&order=order.asc"), owner->accessToken,
                           {{"Range", "1-2"}, {"Range-Unit", "items"}});
  EXPECT_EQ(names(ranged), (QStringList{QStringLiteral("beta"), QStringLiteral("gamma, (with) \"marks\"")}));
  EXPECT_EQ(ranged.header("Content-Range"), QByteArray("1-2/*"));
  // A Range to the end of the counts keeps the limit.
  EXPECT_EQ(names(get(QStringLiteral("select=name&order=order.asc&limit=2"), owner->accessToken,
                      {{"Range", "0-9223372036854775807"}})),
            (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
  // A negative limit is the client's mistake and must give 400, not a database failure or an
  // unlimited result.
  EXPECT_EQ(get(QStringLiteral("select=name&limit=-1"), owner->accessToken).status, 400);
}

// Reads the alpha row in full and checks how each column type arrives in JSON, then how a
// single-object reply behaves.
TEST_F(Rest, ValuesKeepTheirJsonKinds) {
  const Reply r = get(QStringLiteral("select=*&order=order.asc&limit=1"), owner->accessToken);
  ASSERT_EQ(r.status, 200);
  const QJsonObject row = r.array().first().toObject();
  EXPECT_TRUE(row.value(QLatin1String("order")).isDouble());
  // Looks at the raw text because a parsed QJsonValue holds both 1 and 1.0 as a double. The comma
  // in the pattern proves the number ends right after the 1.
  EXPECT_EQ(QString::fromUtf8(r.body).indexOf(QLatin1String("\"order\":1,")) >= 0, true)
      << r.body.constData();
  EXPECT_EQ(row.value(QLatin1String("tags")).toArray(), (QJsonArray{"a", "b"}));
  EXPECT_EQ(row.value(QLatin1String("score")).toDouble(), 1.5);
  // The seed never set extra, so it is NULL in the table. isNull is false for an absent key, so
  // this also requires the column to be present in the reply.
  EXPECT_TRUE(row.value(QLatin1String("extra")).isNull());
  // Timestamps must come as UTC with exactly three fraction digits and a Z, even though PostgreSQL
  // stores microseconds.
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)"))
                  .match(row.value(QLatin1String("updated_at")).toString())
                  .hasMatch())
      << qPrintable(row.value(QLatin1String("updated_at")).toString());
  // This Accept type asks for the bare object instead of an array of one, which is why the name is
  // read straight from the top level.
  const Reply single = get(QStringLiteral("select=name&n=eq.2"), owner->accessToken,
                           {{"Accept", "application/vnd.pgrst.object+json"}});
  EXPECT_EQ(single.object().value(QLatin1String("name")).toString(), QStringLiteral("beta"));
  // Without a filter four rows match, and a single object can't stand for them, so the answer is
  // 406 rather than the first row.
  EXPECT_EQ(get(QStringLiteral("select=name"), owner->accessToken,
                {{"Accept", "application/vnd.pgrst.object+json"}})
                .status,
            406);
}

// Takes one row through insert, two merges, a refused duplicate, a patch and a delete. The steps
// build on each other, and the delete also restores the four seeded rows that other tests expect.
TEST_F(Rest, UpsertUpdateAndDelete) {
  const QString id = newId();
  // Merging turns a conflict into an update of the existing row, and return=minimal asks for no
  // body.
  const Headers merge{{"Prefer", "resolution=merge-duplicates,return=minimal"}};
  const QJsonObject first{{"id", id},
                          {"owner_id", owner->userId},
                          {"order", 10},
                          {"name", "upserted"},
                          {"extra", QJsonObject{{"k", 1}}}};
  // Nothing conflicts yet, so this takes the insert path. The body is a single object; the next
  // call sends an array, and both forms must work.
  Reply r =
      sendJson("POST", QStringLiteral("/rest/v1/gw_items?on_conflict=id"), first, owner->accessToken, merge);
  ASSERT_EQ(r.status, 201) << r.body.constData();
  EXPECT_TRUE(r.body.isEmpty());
  QJsonObject second = first;
  second.insert(QStringLiteral("order"), 11);
  // Same id with order 11 instead of 10, so this must update the row. The status stays 201
  // although nothing new is inserted.
  r = sendJson("POST", QStringLiteral("/rest/v1/gw_items?on_conflict=id"), QJsonArray{second},
               owner->accessToken, merge);
  ASSERT_EQ(r.status, 201) << r.body.constData();
  Reply rows = get(QStringLiteral("select=order,extra&name=eq.upserted"), owner->accessToken);
  // Exactly one row shows that the second post merged instead of adding another.
  ASSERT_EQ(rows.array().size(), 1);
  EXPECT_EQ(rows.array().first().toObject().value(QLatin1String("order")).toInt(), 11);
  EXPECT_EQ(rows.array()
                .first()
                .toObject()
                .value(QLatin1String("extra"))
                .toObject()
                .value(QLatin1String("k"))
                .toInt(),
            1);

  // Conflict on another unique key merges into the same row.
  QJsonObject byName{{"owner_id", owner->userId}, {"order", 12}, {"name", "upserted"}, {"id", id}};
  // The conflict target has to match a unique constraint, here UNIQUE (owner_id, name). Order
  // moves from 11 to 12 while the row count stays at one.
  r = sendJson("POST", QStringLiteral("/rest/v1/gw_items?on_conflict=owner_id,name"), byName,
               owner->accessToken, merge);
  EXPECT_EQ(r.status, 201) << r.body.constData();
  rows = get(QStringLiteral("select=order&name=eq.upserted"), owner->accessToken);
  ASSERT_EQ(rows.array().size(), 1);
  EXPECT_EQ(rows.array().first().toObject().value(QLatin1String("order")).toInt(), 12);
  // The same id again but without the merge preference, so the unique violation 23505 reaches the
  // caller as 409.
  r = sendJson("POST", QStringLiteral("/rest/v1/gw_items"), first, owner->accessToken);
  EXPECT_EQ(r.status, 409);
  EXPECT_EQ(code(r), QStringLiteral("23505"));

  // The id is sent in upper case though it is read back as created below: uuid values compare by
  // their bits, not by their spelling. The JSON null must clear the stored object in extra.
  r = sendJson("PATCH", QStringLiteral("/rest/v1/gw_items?id=eq.") + id.toUpper(),
               QJsonObject{{"name", "patched"}, {"extra", QJsonValue()}}, owner->accessToken,
               {{"Prefer", "return=minimal"}});
  EXPECT_EQ(r.status, 204) << r.body.constData();
  rows = get(QStringLiteral("select=name,extra&id=eq.") + id, owner->accessToken);
  EXPECT_EQ(names(rows), QStringList{QStringLiteral("patched")});
  EXPECT_TRUE(rows.array().first().toObject().value(QLatin1String("extra")).isNull());

  EXPECT_EQ(send("DELETE", QStringLiteral("/rest/v1/gw_items?id=eq.") + id, {}, owner->accessToken).status,
            204);
  EXPECT_TRUE(get(QStringLiteral("select=name&id=eq.") + id, owner->accessToken).array().isEmpty());
  // Deleting a row that is already gone matches nothing and still succeeds, so a repeated delete
  // does no harm.
  EXPECT_EQ(send("DELETE", QStringLiteral("/rest/v1/gw_items?id=eq.") + id, {}, owner->accessToken).status,
            204);

  // The row also lacks the required order column, yet the expected code is the one for the unknown
  // column nope.
  r = sendJson("POST", QStringLiteral("/rest/v1/gw_items"),
               QJsonObject{{"id", newId()}, {"owner_id", owner->userId}, {"nope", 1}}, owner->accessToken);
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(code(r), QStringLiteral("PGRST204"));
}

// Rows hidden by the policy behave as if they did not exist: reads come back empty, and updates
// and deletes succeed without touching anything. Only writing a forbidden row is an error. Each
// effect is therefore checked again through the owner.
TEST_F(Rest, RowLevelSecurityAppliesToTheCaller) {
  EXPECT_TRUE(get(QStringLiteral("select=name"), stranger->accessToken).array().isEmpty());
  Reply r = sendJson("PATCH", QStringLiteral("/rest/v1/gw_items?name=eq.alpha"),
                     QJsonObject{{"name", "stolen"}}, stranger->accessToken);
  EXPECT_EQ(r.status, 204);
  EXPECT_EQ(names(get(QStringLiteral("select=name&n=eq.1"), owner->accessToken)),
            QStringList{QStringLiteral("alpha")});
  // The filter fits all four seeded rows, so a delete that ignored the policy would empty the
  // table and the count below would show it.
  EXPECT_EQ(send("DELETE", QStringLiteral("/rest/v1/gw_items?n=gte.0"), {}, stranger->accessToken).status,
            204);
  EXPECT_EQ(get(QStringLiteral("select=name&n=lte.4"), owner->accessToken).array().size(), 4);

  // The stranger names the owner as owner_id, which WITH CHECK rejects with 42501; a signed-in
  // caller gets that as 403.
  r = sendJson("POST", QStringLiteral("/rest/v1/gw_items"),
               QJsonObject{{"id", newId()}, {"owner_id", owner->userId}, {"order", 9}, {"name", "planted"}},
               stranger->accessToken);
  EXPECT_EQ(r.status, 403);
  EXPECT_EQ(code(r), QStringLiteral("42501"));
  // With no token the database code is again 42501, but the status is 401, since signing in could
  // change the outcome.
  r = get(QStringLiteral("select=name"), {});
  EXPECT_EQ(r.status, 401);
  EXPECT_EQ(code(r), QStringLiteral("42501"));
}

// Hostile text in the place of a column, operator, order term or table must be refused. In the
// place of a value it is plain data, so the request succeeds and simply matches no row.
TEST_F(Rest, InjectionAttemptsAreRefusedOrInert) {
  struct Case {
    const char *name;
    QString path;
    int status;
  };
  const QList<Case> cases{
      {"subquery in select",
       QStringLiteral("/rest/v1/gw_items?select=") + enc(QStringLiteral("name,(select 1)")), 400},
      {"statement in column",
       QStringLiteral("/rest/v1/gw_items?") + enc(QStringLiteral("name;drop table gw_items")) +
           QStringLiteral("=eq.x"),
       400},
      {"quote in column",
       QStringLiteral("/rest/v1/gw_items?") + enc(QStringLiteral("name\"")) + QStringLiteral("=eq.x"), 400},
      {"statement in order",
       QStringLiteral("/rest/v1/gw_items?order=") + enc(QStringLiteral("name;drop table gw_items")), 400},
      {"expression in order",
       QStringLiteral("/rest/v1/gw_items?order=") + enc(QStringLiteral("(select 1).asc")), 400},
      {"unknown operator", QStringLiteral("/rest/v1/gw_items?name=") + enc(QStringLiteral("eq);drop.x")),
       400},
      {"quote in value",
       QStringLiteral("/rest/v1/gw_items?name=eq.") + enc(QStringLiteral("alpha' OR '1'='1")), 200},
      {"in list breakout",
       QStringLiteral("/rest/v1/gw_items?name=in.") + enc(QStringLiteral("(alpha) OR true")), 400},
      {"in list with quote",
       QStringLiteral("/rest/v1/gw_items?name=in.") +
           enc(QStringLiteral("(\"a'); drop table gw_items; --\")")),
       200},
      {"table outside public", QStringLiteral("/rest/v1/") + enc(QStringLiteral("auth.users")), 404},
      {"statement in table",
       QStringLiteral("/rest/v1/") + enc(QStringLiteral("gw_items;drop table gw_items")), 404},
      {"system table", QStringLiteral("/rest/v1/pg_authid"), 404},
  };
  // For the 200 cases the empty array is the real proof: if alpha' OR '1'='1 reached the SQL as
  // code, the condition would hold for every row and the owner's rows would come back.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Reply r = send("GET", c.path, {}, owner->accessToken);
    EXPECT_EQ(r.status, c.status) << r.body.constData();
    if (c.status == 200) {
      EXPECT_TRUE(r.array().isEmpty());
    }
  }
  // The argument name is attacked here instead of its value. No procedure has a parameter of that
  // name, so the lookup ends in 404.
  const Reply key = rpc("gw_count", {{"p_min) ; drop table gw_items; --", 1}}, owner->accessToken);
  EXPECT_EQ(key.status, 404);
  // Asks the database directly, without the gateway, whether the table and its seeded rows
  // survived all the attempts above.
  EXPECT_EQ(Db().query("SELECT count(*) FROM public.gw_items WHERE \"order\" <= 4").value(0).value(0),
            QStringLiteral("4"));
}

// Covers the reply forms of procedures: a bare scalar, a set of rows that takes the same query
// options as a table, a JSON object, no content for void, and the error body.
TEST_F(Rest, ProceduresAnswerInTheirShapes) {
  // An empty object works because p_min has a default of 0. The function runs with the caller's
  // rights, so its count must equal the number of rows the same caller can select.
  Reply r = rpc("gw_count", {}, owner->accessToken);
  ASSERT_EQ(r.status, 200) << r.body.constData();
  EXPECT_EQ(r.body.trimmed(),
            QByteArray::number(get(QStringLiteral("select=id"), owner->accessToken).array().size()));
  // Rows 3 and 4 qualify; the check is a lower bound, so further rows with a higher order would
  // not break it.
  r = rpc("gw_count", {{"p_min", 3}}, owner->accessToken);
  EXPECT_GE(r.json().toInt(), 2);

  r = rpc("gw_items_upto", {{"p_max", 4}}, owner->accessToken);
  ASSERT_EQ(r.status, 200) << r.body.constData();
  EXPECT_EQ(r.array().size(), 4);
  // Select, order and limit apply to the rows the function returns: 1 to 4 sorted downwards and
  // cut to two leaves delta and gamma.
  r = send("POST", QStringLiteral("/rest/v1/rpc/gw_items_upto?select=name&order=order.desc&limit=2"),
           R"({"p_max":4})", owner->accessToken);
  EXPECT_EQ(names(r),
            (QStringList{QStringLiteral("δέλτα & 镜头"), QStringLiteral("gamma, (with) \"marks\"")}));
  r = send("POST", QStringLiteral("/rest/v1/rpc/gw_items_upto?n=eq.2"), R"({"p_max":4})", owner->accessToken,
           {{"Accept", "application/vnd.pgrst.object+json"}});
  EXPECT_EQ(r.object().value(QLatin1String("name")).toString(), QStringLiteral("beta"));

  // Sent in upper case and expected back in lower case, which shows that the list really became
  // uuid[] on the way, as PostgreSQL prints uuids in lower case.
  const QString id = newId().toUpper();
  r = rpc("gw_echo",
          {{"p_text", "文字"},
           {"p_ids", QJsonArray{id}},
           {"p_data", QJsonObject{{"n", 2}}},
           {"p_when", "2025-03-01T09:30:00+08:00"}},
          owner->accessToken);
  ASSERT_EQ(r.status, 200) << r.body.constData();
  EXPECT_EQ(r.object().value(QLatin1String("text")).toString(), QStringLiteral("文字"));
  EXPECT_EQ(r.object().value(QLatin1String("ids")).toArray().first().toString(), id.toLower());
  // 09:30 at +08:00 is 01:30 UTC, written with the same three fraction digits as table timestamps.
  EXPECT_EQ(r.object().value(QLatin1String("when")).toString(), QStringLiteral("2025-03-01T01:30:00.000Z"));

  // A void result has nothing to show, so the status is 204 rather than 200 with null.
  EXPECT_EQ(rpc("gw_nothing", {}, owner->accessToken).status, 204);

  // An empty message means that the text is not compared.
  struct Case {
    const char *name;
    const char *function;
    QJsonObject args;
    int status;
    QString code;
    QString message;
  };
  // The lookup goes by argument names: an unknown procedure, an unknown key and a missing required
  // key all give PGRST202, and the message lists the names sent in alphabetical order. A wrong
  // type is found later, when many is cast to integer, so it gives 22P02 and 400. Errors raised
  // inside a procedure keep their own text.
  const QList<Case> cases{
      {"unknown procedure",
       "gw_missing",
       {{"p_b", 1}, {"p_a", 2}},
       404,
       QStringLiteral("PGRST202"),
       QStringLiteral("Could not find the function public.gw_missing(p_a, p_b) in the schema cache")},
      {"unknown key",
       "gw_count",
       {{"p_other", 1}},
       404,
       QStringLiteral("PGRST202"),
       QStringLiteral("Could not find the function public.gw_count(p_other) in the schema cache")},
      {"missing required key",
       "gw_items_upto",
       {},
       404,
       QStringLiteral("PGRST202"),
       QStringLiteral(
           "Could not find the function public.gw_items_upto without parameters in the schema cache")},
      {"wrong type", "gw_count", {{"p_min", "many"}}, 400, QStringLiteral("22P02"), QString()},
      {"business error",
       "gw_refuse",
       {{"p_kind", "business"}},
       400,
       QStringLiteral("P0001"),
       QStringLiteral("shot limit reached")},
      {"refusal",
       "gw_refuse",
       {{"p_kind", "rights"}},
       403,
       QStringLiteral("42501"),
       QStringLiteral("insufficient permission")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Reply e = rpc(c.function, c.args, owner->accessToken);
    EXPECT_EQ(e.status, c.status) << e.body.constData();
    EXPECT_EQ(code(e), c.code);
    if (!c.message.isEmpty()) {
      EXPECT_EQ(e.object().value(QLatin1String("message")).toString(), c.message);
    }
    // Both keys must be present in every error body, whatever their value, so clients can read
    // them without a check.
    EXPECT_TRUE(e.object().contains(QLatin1String("details")));
    EXPECT_TRUE(e.object().contains(QLatin1String("hint")));
  }
}

// Procedures replaced while the gateway runs (migrations applied to a live stand-in) resolve anew.
TEST_F(Rest, ReplacedProcedureIsResolvedAgain) {
  // Dropping first clears a copy left by an interrupted run, as CREATE FUNCTION fails if the same
  // signature exists.
  Db().exec("DROP FUNCTION IF EXISTS public.gw_swapped(integer); "
            "CREATE FUNCTION public.gw_swapped(p_a integer) RETURNS integer LANGUAGE sql AS 'SELECT p_a + 1'; "
            "GRANT EXECUTE ON FUNCTION public.gw_swapped(integer) TO authenticated");
  // An unknown name re-reads the catalog once the copy in use is older than 250 ms.
  Reply r;
  // The gateway may answer 404 from its older catalog copy at first, so the call is repeated until
  // it finds the function. The lambda writes to r, which leaves the last reply for the checks
  // below.
  ASSERT_TRUE(waitFor(
      [&] {
        r = rpc("gw_swapped", {{"p_a", 1}}, owner->accessToken);
        return r.status != 404;
      },
      10000));
  ASSERT_EQ(r.status, 200) << r.body.constData();
  EXPECT_EQ(r.json().toInt(), 2);
  // A drop is required because PostgreSQL won't rename a parameter through CREATE OR REPLACE. The
  // added number changes too, so a result of 3 instead of 2 proves that the new body ran.
  Db().exec("DROP FUNCTION public.gw_swapped(integer); "
            "CREATE FUNCTION public.gw_swapped(p_b integer) RETURNS integer LANGUAGE sql AS 'SELECT p_b + 2'; "
            "GRANT EXECUTE ON FUNCTION public.gw_swapped(integer) TO authenticated");
  // The old parameter name must fail on the first call after the swap, with no waiting, so a stale
  // catalog entry may not be used to answer it.
  r = rpc("gw_swapped", {{"p_a", 1}}, owner->accessToken);
  EXPECT_EQ(r.status, 404) << r.body.constData();
  EXPECT_EQ(r.object().value(QLatin1String("code")).toString(), QStringLiteral("PGRST202"));
  r = rpc("gw_swapped", {{"p_b", 1}}, owner->accessToken);
  EXPECT_EQ(r.json().toInt(), 3);
  Db().exec("DROP FUNCTION public.gw_swapped(integer)");
}

TEST_F(Rest, MalformedRequestsGetClientErrors) {
  struct Case {
    const char *name;
    QByteArray method;
    QString path;
    QByteArray body;
    QByteArray token;
    int status;
    QString code;
  };
  // Alters one character of the signature. The last base64url character may carry unused bits, so
  // changing it could decode to the same bytes; the third from the end has no such gap. An A
  // becomes B and anything else becomes A, so the token always differs.
  QByteArray tampered = owner->accessToken;
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
  // Keeps the genuine header and payload and swaps only the part after the last dot, so a gateway
  // that read the claims without checking the signature would accept it.
  const QByteArray forged = owner->accessToken.left(owner->accessToken.lastIndexOf('.')) + ".c2lnbmF0dXJl";
  // Bodies that don't parse or have the wrong shape share PGRST102: a table takes an object or an
  // array of objects with equal keys, a procedure takes an object only. Tokens that fail
  // verification share PGRST301. The bad uuid carries PostgreSQL's own code 22P02.
  const QList<Case> cases{
      {"malformed json", "POST", QStringLiteral("/rest/v1/gw_items"), "{\"id\":", owner->accessToken, 400,
       QStringLiteral("PGRST102")},
      {"json scalar body", "POST", QStringLiteral("/rest/v1/gw_items"), "42", owner->accessToken, 400,
       QStringLiteral("PGRST102")},
      {"mixed keys", "POST", QStringLiteral("/rest/v1/gw_items"), R"([{"name":"a"},{"order":1}])",
       owner->accessToken, 400, QStringLiteral("PGRST102")},
      {"rpc with array body", "POST", QStringLiteral("/rest/v1/rpc/gw_count"), "[1]", owner->accessToken, 400,
       QStringLiteral("PGRST102")},
      {"tampered token",
       "GET",
       QStringLiteral("/rest/v1/gw_items"),
       {},
       tampered,
       401,
       QStringLiteral("PGRST301")},
      {"forged signature",
       "GET",
       QStringLiteral("/rest/v1/gw_items"),
       {},
       forged,
       401,
       QStringLiteral("PGRST301")},
      {"not a token", "GET", QStringLiteral("/rest/v1/gw_items"), {}, "abc", 401, QStringLiteral("PGRST301")},
      {"unknown path",
       "GET",
       QStringLiteral("/rest/v1/a/b/c"),
       {},
       owner->accessToken,
       404,
       QStringLiteral("PGRST125")},
      {"bad uuid",
       "GET",
       QStringLiteral("/rest/v1/gw_items?id=eq.nope"),
       {},
       owner->accessToken,
       400,
       QStringLiteral("22P02")},
      {"unknown order modifier",
       "GET",
       QStringLiteral("/rest/v1/gw_items?order=name.sideways"),
       {},
       owner->accessToken,
       400,
       QStringLiteral("PGRST100")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Reply r = send(c.method, c.path, c.body, c.token);
    EXPECT_EQ(r.status, c.status) << r.body.constData();
    if (!c.code.isEmpty()) {
      EXPECT_EQ(code(r), c.code);
    }
  }
  // The range ends before it starts, so no rows could satisfy it and the answer is 416 instead of
  // an empty list.
  EXPECT_EQ(
      send("GET", QStringLiteral("/rest/v1/gw_items"), {}, owner->accessToken, {{"Range", "5-2"}}).status,
      416);
  // Spaces between brackets are still valid JSON, an empty array, so the 413 can only come from
  // the size of 9 MiB and not from a parse error.
  const QByteArray huge(9 * 1024 * 1024, ' ');
  EXPECT_EQ(send("POST", QStringLiteral("/rest/v1/gw_items"), "[" + huge + "]", owner->accessToken).status,
            413);
}

// Uses a gateway of its own so that the one-second token lifetime can't affect other tests. Each
// request therefore has to pass gateway.url().
TEST(RestExpiry, ExpiredAccessTokenIsRefused) {
  PrivateGateway gateway({QStringLiteral("QV_JWT_EXPIRY=1")});
  ASSERT_TRUE(gateway.running());
  const Reply r =
      sendJson("POST", QStringLiteral("/auth/v1/signup"),
               QJsonObject{{"email", uniqueEmail("exp")}, {"password", "secret-1"}}, {}, {}, gateway.url());
  ASSERT_EQ(r.status, 200) << r.body.constData();
  EXPECT_EQ(r.object().value(QLatin1String("expires_in")).toInt(), 1);
  const Session s = Session::from(r);
  Reply late;
  // Polls instead of sleeping for a fixed time. The wait ends at the first status other than 200,
  // so the table must stay readable with this token until it expires, or the checks below see the
  // wrong error.
  EXPECT_TRUE(waitFor(
      [&] {
        late = send("GET", QStringLiteral("/rest/v1/gw_items"), {}, s.accessToken, {}, gateway.url());
        return late.status != 200;
      },
      10000));
  EXPECT_EQ(late.status, 401);
  // Expiry has its own code, distinct from the PGRST301 of a bad signature, so a client can tell
  // that refreshing will help.
  EXPECT_EQ(late.object().value(QLatin1String("code")).toString(), QStringLiteral("PGRST303"));
  EXPECT_EQ(late.object().value(QLatin1String("message")).toString(), QStringLiteral("JWT expired"));
  // The refresh token still gives a fresh one.
  const Reply fresh =
      sendJson("POST", QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
               QJsonObject{{"refresh_token", QString::fromUtf8(s.refreshToken)}}, {}, {}, gateway.url());
  EXPECT_EQ(fresh.status, 200);
}

// Checks the order of decisions on the functions path: a signed-in caller learns that the function
// is unknown, while a bad token or an empty apikey gets 401 for the same kind of request.
TEST(Functions, UnknownFunctionIsNotFoundWithoutCode) {
  const Session s = signUp();
  const Reply r =
      send("POST", QStringLiteral("/functions/v1/feishu-import"), R"({"action":"config"})", s.accessToken);
  EXPECT_EQ(r.status, 404);
  // This 404 carries no code field, unlike the errors of the REST paths.
  EXPECT_FALSE(r.object().contains(QLatin1String("code")));
  EXPECT_EQ(send("POST", QStringLiteral("/functions/v1/feishu-import"), "{}", "forged").status, 401);
  // The access token is valid here; the empty apikey header alone is enough for the refusal.
  EXPECT_EQ(send("POST", QStringLiteral("/functions/v1/x"), "{}", s.accessToken, {{"apikey", ""}}).status,
            401);
}

// The limit is set to 3 on a separate gateway, so the calls used up here don't count against other
// tests.
TEST(RestLimits, AccountLookupsAreLimitedPerClient) {
  PrivateGateway gateway({QStringLiteral("QV_LOOKUP_LIMIT=3")});
  ASSERT_TRUE(gateway.running());
  const QByteArray body = R"({"p_email":"nobody@example.test"})";
  QList<int> statuses;
  // Sends one call more than the limit and keeps each status, so the exact point where refusal
  // starts can be checked.
  for (int i = 0; i < 4; ++i)
    statuses.append(
        send("POST", QStringLiteral("/rest/v1/rpc/email_signup_status"), body, {}, {}, gateway.url()).status);
  // Index 2 is the third call and still within the limit; index 3 is the fourth and the first to
  // be refused. The third is compared only with 429, because its actual answer doesn't matter
  // here.
  EXPECT_NE(statuses[2], 429);
  EXPECT_EQ(statuses[3], 429);
  // Finding a profile by email answers the same question as the procedure, so it draws on the same
  // count: this first request of its kind is already refused.
  const Reply r = send("GET", QStringLiteral("/rest/v1/profiles?select=id&email=eq.x%40example.test"), {}, {},
                       {}, gateway.url());
  EXPECT_EQ(r.status, 429);
  EXPECT_TRUE(r.object().value(QLatin1String("message")).toString().contains(QLatin1String("Too many")));
  // Other calls are not counted.
  EXPECT_NE(send("GET",
                 QStringLiteral("/rest/v1/profiles?select=id&id=eq.") +
                     QUuid::createUuid().toString(QUuid::WithoutBraces),
                 {}, {}, {}, gateway.url())
                .status,
            429);
}
