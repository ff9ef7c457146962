// carwash-devserver --web DIR: the page's files beside the services, and nothing else of DIR.
#include "tools/devserver/web_page_files.h"

#include "tests/support/dev_server_process.h"
#include "tests/support/http_test_client.h"
#include "tests/unit/devserver/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using carwash::test::DevServerProcess;
using carwash::test::gunzip;
using carwash::test::httpGet;
using devserver::WebPageFiles;
using devserver::testing::TempDir;

// Sets up a small web page folder and checks how it is served, first by calling WebPageFiles
// directly and then over HTTP from a devserver started with --web. The tree holds files that must
// be served beside ones that must not: a hidden file, one in a subfolder and one next to the page
// folder. The direct tests cover paths, types, packing and ETags; the server tests cover headers,
// the request record and the refusal to start. Each test writes its own tree, so they can change
// files freely.
void writePage(const TempDir& dir) {
    dir.write("page/index.html", "<!doctype html><title>page</title>");
    dir.write("page/carwash.js", std::string(4000, 'j'));
    // The explicit length 4 is needed because the text begins with a NUL byte, at which a plain C
    // string would end. The 4000 equal bytes give gzip something to shrink.
    dir.write("page/carwash.wasm", std::string("\0asm", 4) + std::string(4000, '\1'));
    dir.write("page/carwash.data", std::string(100, 'd'));
    dir.write("page/.hidden", "secret");
    dir.write("page/sub/inner.js", "inner");
    dir.write("outside.txt", "outside");
}

TEST(WebPageFiles, ServesPlainFilesOfTheFolderOnlyWithTheirTypes) {
    TempDir dir;
    writePage(dir);
    // The root is the page subfolder, not the temporary folder, so outside.txt really exists where
    // "/../outside.txt" points and a path that escaped would find it.
    WebPageFiles files(dir.path() / "page");
    struct Case {
        const char* path;
        bool served;
        const char* type;
    };
    const Case cases[] = {
        {"/", true, "text/html; charset=utf-8"},
        {"/index.html", true, "text/html; charset=utf-8"},
        {"/carwash.js", true, "application/javascript"},
        {"/carwash.wasm", true, "application/wasm"},
        {"/carwash.data", true, "application/octet-stream"},
        {"/missing.js", false, ""},
        {"/.hidden", false, ""},
        {"/sub/inner.js", false, ""},
        {"/../outside.txt", false, ""},
        {"/..", false, ""},
        {"/carwash.js%00", false, ""},
        {"", false, ""},
        {"carwash.js", false, ""},
    };
    for (const Case& c : cases) {
        // This client takes no gzip and has no earlier copy, so a served file must come as a plain
        // 200.
        auto answer = files.answer(c.path, false, "");
        EXPECT_EQ(answer.has_value(), c.served) << c.path;
        if (answer && c.served) {
            EXPECT_EQ(answer->status, 200) << c.path;
            EXPECT_EQ(answer->contentType, c.type) << c.path;
            EXPECT_FALSE(answer->gzip) << c.path;
        }
    }
}

TEST(WebPageFiles, PacksForAGzipClientAndAnswersAnUnchangedCopyWith304) {
    TempDir dir;
    writePage(dir);
    WebPageFiles files(dir.path() / "page");
    auto packed = files.answer("/carwash.wasm", true, "");
    ASSERT_TRUE(packed);
    ASSERT_TRUE(packed->gzip);
    EXPECT_EQ(gunzip(packed->body), std::string("\0asm", 4) + std::string(4000, '\1'));
    // The file has 4004 bytes, nearly all the same, so a body under 1000 shows it was really
    // packed.
    EXPECT_LT(packed->body.size(), 1000u);
    EXPECT_EQ(files.answer("/carwash.wasm", true, "")->body, packed->body); // the kept copy

    // Sending back the ETag of the first answer stands for a browser that already has this copy:
    // it gets a 304 and no body.
    auto again = files.answer("/carwash.wasm", true, packed->etag);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());

    // The same object has to notice the rewrite: the old ETag no longer matches, and the packed
    // copy it kept must not be served again.
    dir.write("page/carwash.wasm", "changed, and longer than before");
    auto changed = files.answer("/carwash.wasm", true, packed->etag);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_NE(changed->etag, packed->etag);
    EXPECT_EQ(gunzip(changed->body), "changed, and longer than before");
}

TEST(DevServerWebPage, ThePageAndTheServicesShareTheOriginAndPageFilesAreNotRecorded) {
    TempDir dir;
    writePage(dir);
    DevServerProcess::Options options;
    options.maxSeconds = 60;
    options.extraArgs = {"--web", (dir.path() / "page").string()};
    DevServerProcess server(options);
    ASSERT_TRUE(server.started()) << server.startError();

    auto page = httpGet(server.baseUrl(), "/");
    ASSERT_TRUE(page.received) << page.error;
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<!doctype html><title>page</title>");
    // The page's threads share memory: the browser allows that only to an isolated page.
    EXPECT_EQ(page.header("Cross-Origin-Opener-Policy"), "same-origin");
    EXPECT_EQ(page.header("Cross-Origin-Embedder-Policy"), "require-corp");
    EXPECT_FALSE(page.header("ETag").empty());

    auto wasm = httpGet(server.baseUrl(), "/carwash.wasm", {{"Accept-Encoding", "gzip, deflate"}});
    EXPECT_EQ(wasm.header("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm.header("Content-Encoding"), "gzip");
    EXPECT_EQ(gunzip(wasm.body), std::string("\0asm", 4) + std::string(4000, '\1'));

    // Looks for the file's text instead of a status, so any form of refusal passes as long as the
    // content stays inside.
    EXPECT_EQ(httpGet(server.baseUrl(), "/../outside.txt").body.find("outside"), std::string::npos);
    // The services answer as before, and only their requests are recorded.
    auto init = httpGet(server.baseUrl(), "/api/init?id=a&token=b");
    EXPECT_TRUE(init.received);
    // The page file was fetched just above and still counts 0, while the one service request
    // counts 1.
    EXPECT_EQ(server.countRequests("/carwash.wasm"), 0u);
    EXPECT_EQ(server.countRequests("/api/init"), 1u);
}

TEST(DevServerWebPage, AFolderWithoutAPageIsRefusedAtStart) {
    TempDir dir;
    DevServerProcess::Options options;
    options.maxSeconds = 10;
    // The folder exists but is empty, so it is the missing page that keeps the server from
    // starting, not a bad path.
    options.extraArgs = {"--web", dir.str()};
    DevServerProcess server(options);
    EXPECT_FALSE(server.started());
}

} // namespace
