#include "SqlFixture.h"

namespace sqltest {
namespace {

class TagsTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    owner = db.createUser("tags");
    project = newProject(owner);
  }
  void shotWithTags(const std::string &tags, int order) {
    Shot s;
    s.order = order;
    s.tags = tags;
    ASSERT_TRUE(upsertShot(owner, project, SqlDb::newId(), s).ok);
  }
  std::vector<std::string> suggestions(const std::string &uid, const Param &project, const std::string &query) {
    const Result r = project ? db.as(uid, "SELECT tag FROM public.get_shot_tag_suggestions(p_project => $1, p_query => $2)",
                                     {project, query})
                             : db.as(uid, "SELECT tag FROM public.get_shot_tag_suggestions(p_query => $1)", {query});
    EXPECT_TRUE(r.ok) << r.message;
    std::vector<std::string> tags;
    for (size_t i = 0; i < r.size(); ++i) tags.push_back(r.value(i, "tag").value_or(""));
    return tags;
  }
  std::string owner, project;
};

TEST_F(TagsTest, SuggestsProjectTagsThenOtherProjectsOnceTypedWithoutHiddenOnes) {
  shotWithTags("{Night,外景}", 1);
  shotWithTags("{night,雨戏}", 2);
  shotWithTags("{外景}", 3);
  ASSERT_TRUE(db.as(owner, "SELECT public.record_shot_tags(p_tags => $1)", {"{Nightfall,航拍}"}).ok);

  // The project's tags, most used first (ties by key); nothing of other projects without a query.
  EXPECT_EQ(suggestions(owner, project, ""), (std::vector<std::string>{"Night", "外景", "雨戏"}));
  // Typed: matching project tags first, then the caller's own.
  EXPECT_EQ(suggestions(owner, project, "night"), (std::vector<std::string>{"Night", "Nightfall"}));
  EXPECT_EQ(suggestions(owner, std::nullopt, ""), (std::vector<std::string>{"Nightfall", "航拍"}));

  ASSERT_TRUE(db.as(owner, "SELECT public.hide_shot_tag(p_tag => $1)", {" NIGHT "}).ok);
  EXPECT_EQ(suggestions(owner, project, "night"), (std::vector<std::string>{"Nightfall"}));
  const Result hidden = db.as(owner, "SELECT tag, hidden_at FROM public.get_hidden_shot_tags()");
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden.value(0, "tag"), " NIGHT ");
  EXPECT_TRUE(isServiceTime(hidden.value(0, "hidden_at").value_or("")));
  // Hiding never touches the shots.
  EXPECT_EQ(db.exec("SELECT count(*) FROM shots WHERE project_id = $1 AND 'night' = ANY (tags)", {project}).scalar(), "1");

  // Recording a hidden tag does not lift the hide; unhiding does.
  ASSERT_TRUE(db.as(owner, "SELECT public.record_shot_tags(p_tags => $1)", {"{night}"}).ok);
  EXPECT_EQ(db.as(owner, "SELECT count(*) FROM public.get_hidden_shot_tags()").scalar(), "1");
  ASSERT_TRUE(db.as(owner, "SELECT public.unhide_shot_tag(p_tag => $1)", {"Night"}).ok);
  EXPECT_EQ(db.as(owner, "SELECT count(*) FROM public.get_hidden_shot_tags()").scalar(), "0");
}

TEST_F(TagsTest, OnlyReadersGetAProjectsTagsAndInputIsBounded) {
  shotWithTags("{机密}", 1);
  const std::string stranger = db.createUser("stranger");
  const Result r = db.as(stranger, "SELECT * FROM public.get_shot_tag_suggestions(p_project => $1, p_query => '')", {project});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.sqlstate, "42501");
  EXPECT_EQ(db.as(stranger, "SELECT public.record_shot_tags(p_tags => $1)", {"{}"}).sqlstate, "P0001");
  EXPECT_FALSE(db.as(stranger, "SELECT public.record_shot_tags(p_tags => $1)", {"{1,2,3,4,5,6,7,8,9,10,11}"}).ok);
  EXPECT_FALSE(db.as(stranger, "SELECT public.hide_shot_tag(p_tag => $1)", {"   "}).ok);
  // Each user sees only their own library.
  ASSERT_TRUE(db.as(owner, "SELECT public.hide_shot_tag(p_tag => $1)", {"私有"}).ok);
  EXPECT_EQ(db.as(stranger, "SELECT count(*) FROM public.get_hidden_shot_tags()").scalar(), "0");
  // A recorded tag is stored in normal form.
  ASSERT_TRUE(db.as(stranger, "SELECT public.record_shot_tags(p_tags => $1)", {"{\"  a   b \"}"}).ok);
  EXPECT_EQ(db.exec("SELECT tag || ':' || uses FROM shot_tag_usage WHERE user_id = $1", {stranger}).scalar(), "a b:1");
}

}  // namespace
}  // namespace sqltest
