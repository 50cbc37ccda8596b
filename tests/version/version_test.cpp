// The version macros of both public headers (voltkit_version.h's, which the
// build writes from project()) and PointreadVersion's answer are the
// project's version, so that the one change there moves them all.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pointread.h"
#include "wavegrab.h"

namespace {

// Holds the version macros of the two public headers beside the project's own numbers, which come
// in as KIT_PROJECT_VERSION macros, and compares them field by field. The last two tests then call
// PointreadVersion and check both of its results: the number it returns and the text it writes
// into the caller's buffer.
struct HeaderVersion {
  const char* header;
  int major, minor, patch;
  const char* text;
};

TEST(Version, BothHeadersNameTheProjectsVersion) {
  const HeaderVersion headers[] = {
      {"pointread.h", POINTREAD_VERSION_MAJOR, POINTREAD_VERSION_MINOR, POINTREAD_VERSION_PATCH,
       POINTREAD_VERSION_STRING},
      {"wavegrab.h", WAVEGRAB_VERSION_MAJOR, WAVEGRAB_VERSION_MINOR, WAVEGRAB_VERSION_PATCH,
       WAVEGRAB_VERSION_STRING},
  };
  for (const HeaderVersion& h : headers) {
    EXPECT_EQ(h.major, KIT_PROJECT_VERSION_MAJOR) << h.header;
    EXPECT_EQ(h.minor, KIT_PROJECT_VERSION_MINOR) << h.header;
    EXPECT_EQ(h.patch, KIT_PROJECT_VERSION_PATCH) << h.header;
    EXPECT_STREQ(h.text, KIT_PROJECT_VERSION) << h.header;
  }
}

// Two decimal places each for minor and patch: 1.2.3 would be 10203. A minor or patch of 100 would
// carry into the part above it.
constexpr int kProjectNumber =
    KIT_PROJECT_VERSION_MAJOR * 10000 + KIT_PROJECT_VERSION_MINOR * 100 + KIT_PROJECT_VERSION_PATCH;

TEST(Version, PointreadAnswersTheProjectsVersion) {
  char text[32];
  // Without a zero byte in the buffer beforehand, the comparison below holds only if
  // PointreadVersion ends its text itself.
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(PointreadVersion(text, sizeof text), kProjectNumber);
  EXPECT_STREQ(text, KIT_PROJECT_VERSION);
}

TEST(Version, PointreadsTextGoesOnlyWhereThereIsRoom) {
  EXPECT_EQ(PointreadVersion(nullptr, 0), kProjectNumber);
  EXPECT_EQ(PointreadVersion(nullptr, 32), kProjectNumber);
  char text[4] = "abc";
  EXPECT_EQ(PointreadVersion(text, 0), kProjectNumber);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(PointreadVersion(text, -5), kProjectNumber);
  EXPECT_STREQ(text, "abc");
  // The size counts the terminator, so 3 leaves room for two characters: a version 1.2.3 would be
  // cut to "1.".
  EXPECT_EQ(PointreadVersion(text, 3), kProjectNumber);
  EXPECT_EQ(std::string(text), std::string(KIT_PROJECT_VERSION).substr(0, 2));
}

}  // namespace
