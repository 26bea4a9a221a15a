#include "SqlFixture.h"

namespace sqltest {
namespace {

// Client review images: which images a publication copies, when the version is finished, what
// the public page may fetch, and that the copies go with the version, the project and the account.
class ReviewImagesTest : public SqlTest {
 protected:
  std::string owner = db.createUser("ri-owner");
  std::string project = newProject(owner, "Images");
  std::string shotA = SqlDb::newId();
  std::string shotB = SqlDb::newId();

  std::string key(const std::string &shot, const std::string &file) { return project + "/" + shot + "/" + file; }
  void store(const std::string &name, const std::string &type) {
    db.exec("INSERT INTO storage.objects (bucket_id, name, owner, content_type, size) "
            "VALUES ('shot-reference-images', $1, $2, $3, 42)",
            {name, owner, type});
  }
  Result publish(const std::string &request) {
    return db.asRole("review_publisher", owner,
                     "SELECT public.review_publish(p_project_id => $1, p_request_id => $2, p_title => '')::text",
                     {project, request});
  }
  std::string token(const std::string &request) {
    return db.exec("SELECT token FROM project_reviews WHERE id = $1", {request}).scalar();
  }
  std::string ready(const std::string &request) {
    return db.exec("SELECT ready::text FROM project_reviews WHERE id = $1", {request}).scalar();
  }
  std::string shotImages(const std::string &request) {
    return db.exec("SELECT string_agg(array_to_string(image_paths, ','), '|' ORDER BY position) FROM review_shots "
                   "WHERE review_id = $1",
                   {request})
        .scalar();
  }
  std::string copies(const std::string &request) {
    return db.exec("SELECT count(*) FROM storage.objects WHERE bucket_id = 'shot-reference-images' AND name LIKE $1",
                   {"reviews/" + request + "/%"})
        .scalar();
  }
  std::string image(const std::string &tok, const std::string &name) {
    return db.asAnon("SELECT public.review_image(p_token => $1, p_name => $2) ->> 'content_type'", {tok, name}).scalar();
  }

  // Shot A shows a PNG twice, an image that was never stored and a GIF; shot B shows the same
  // PNG through its single older path only.
  std::string png() { return key(shotA, "a.png"); }
  std::string gif() { return key(shotA, "b.gif"); }
  void SetUp() override {
    store(png(), "image/png");
    store(gif(), "image/gif");
    Shot a;
    a.refPaths = "{" + png() + "," + key(shotA, "never-uploaded.jpg") + "," + gif() + "," + png() + "}";
    ASSERT_TRUE(upsertShot(owner, project, shotA, a).ok);
    Shot b;
    b.number = "2";
    b.order = 2;
    ASSERT_TRUE(upsertShot(owner, project, shotB, b).ok);
    db.exec("UPDATE shots SET ref_image_path = $1, ref_image_paths = '{}' WHERE id = $2", {png(), shotB});
  }
};

TEST_F(ReviewImagesTest, PublishingPlansOneCopyPerStoredImageAndFinishesWhenTheyAreMade) {
  const std::string request = SqlDb::newId();
  ASSERT_TRUE(publish(request).ok);
  const std::string prefix = "reviews/" + request + "/";
  EXPECT_EQ(shotImages(request), prefix + "1.png," + prefix + "2.gif|" + prefix + "1.png");
  EXPECT_EQ(ready(request), "false");  // not public before the bytes exist
  EXPECT_EQ(db.exec("SELECT string_agg(content_type, ',' ORDER BY name) FROM storage.objects WHERE name LIKE $1",
                    {prefix + "%"})
                .scalar(),
            "image/png,image/gif");
  // Publishing again before the copies were made plans them afresh, once.
  ASSERT_TRUE(publish(request).ok);
  const Result plan = db.exec("SELECT source || '>' || copy FROM api.review_take_copies($1) ORDER BY copy", {request});
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(*plan.rows[0][0], png() + ">" + prefix + "1.png");
  EXPECT_EQ(*plan.rows[1][0], gif() + ">" + prefix + "2.gif");
  EXPECT_EQ(db.exec("SELECT count(*) FROM api.review_take_copies($1)", {request}).scalar(), "0");

  // The GIF's bytes were gone: its copy leaves the shot and the bucket; the version is finished.
  db.exec("SELECT api.review_finish($1, ARRAY[$2, $3])", {request, prefix + "2.gif", "reviews/x/1.png"});
  EXPECT_EQ(ready(request), "true");
  EXPECT_EQ(shotImages(request), prefix + "1.png|" + prefix + "1.png");
  EXPECT_EQ(copies(request), "1");

  // The page names the copies by file name; only a live link fetches them.
  const std::string tok = token(request);
  EXPECT_EQ(db.asAnon("SELECT public.review_page(p_token => $1) -> 'shots' -> 0 ->> 'images'", {tok}).scalar(),
            "[\"1.png\"]");
  struct Case {
    const char *name;
    std::string token, file, type;
  };
  const std::vector<Case> cases = {
      {"a copy of the version", tok, "1.png", "image/png"},
      {"a copy that was dropped", tok, "2.gif", ""},
      {"a path instead of a file name", tok, "../1.png", ""},
      {"an unknown token", "AAAAAAAAAAAAAAAA", "1.png", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(image(c.token, c.file), c.type);
  }
  EXPECT_SQL_OK(db.as(owner, "SELECT public.set_project_review_enabled(p_review_id => $1, p_enabled => false)", {request}));
  EXPECT_EQ(image(tok, "1.png"), "");
  // Nobody may write under a review's copies, nor call the gateway's steps.
  EXPECT_FALSE(db.as(owner, "SELECT api.review_take_copies($1)", {request}).ok);
}

TEST_F(ReviewImagesTest, CopiesOutliveTheShotsImagesAndGoWithTheVersionProjectAndAccount) {
  const std::string kept = SqlDb::newId(), deleted = SqlDb::newId();
  for (const std::string &request : {kept, deleted}) {
    ASSERT_TRUE(publish(request).ok);
    db.exec("SELECT api.review_take_copies($1)", {request});
    db.exec("SELECT api.review_finish($1, '{}')", {request});
  }
  // The shot loses its images: the versions keep theirs.
  Shot bare;
  ASSERT_TRUE(upsertShot(owner, project, shotA, bare).ok);
  db.exec("DELETE FROM storage.objects WHERE name = $1", {png()});
  EXPECT_EQ(copies(kept), "2");
  EXPECT_EQ(image(token(kept), "1.png"), "image/png");

  // A deleted version's copies leave the bucket (their bytes go with the gateway's sweep).
  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_project_review(p_project_id => $1, p_review_id => $2)",
                      {project, deleted}));
  EXPECT_EQ(copies(deleted), "0");
  EXPECT_EQ(copies(kept), "2");

  // The owner's account goes, with the project and every copy of its versions.
  EXPECT_SQL_OK(db.as(owner, "SELECT public.delete_my_account()"));
  EXPECT_EQ(copies(kept), "0");
  EXPECT_EQ(db.exec("SELECT count(*) FROM api.review_pending_copies WHERE review_id = $1", {kept}).scalar(), "0");
}

}  // namespace
}  // namespace sqltest
