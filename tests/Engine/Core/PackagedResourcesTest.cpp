/*
 * Checks lookup of files embedded in the program: which names find them, and that their bytes come
 * back unchanged.
 */
#include "Engine/Core/PackagedResources.h"

#include <gtest/gtest.h>

#include <string>

using engine::PackagedResources;

// The fixture folder tests/Engine/Core/resources is embedded into this test program.
TEST(PackagedResources, FindsFilesByPathWithoutTheLastExtension)
{
    EXPECT_EQ(PackagedResources::Load("greeting"), "Hello, robot!\n");
    // Only the last extension is dropped; an earlier dot stays in the name.
    EXPECT_EQ(PackagedResources::Load("nested/two.dots"), "{\"name\": \"dots\"}");
}

TEST(PackagedResources, KeepsBinaryAndEmptyFilesExactly)
{
    std::string expected;
    // Every byte value twice, 512 in all, including zero bytes that would cut off a C string.
    for (int round = 0; round < 2; ++round)
        for (int byte = 0; byte < 256; ++byte)
            expected.push_back(static_cast<char>(byte));
    EXPECT_EQ(PackagedResources::Load("nested/blob"), expected);

    const auto empty = PackagedResources::Load("empty");
    // An empty file is present with no content, unlike an unknown name.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(PackagedResources, UnknownOrHiddenNamesAreAbsent)
{
    for (const char* name : {"missing", "greeting.txt", "nested", "nested/blob.bin", "blob", ".hidden", "", "Greeting"})
        EXPECT_EQ(PackagedResources::Load(name), std::nullopt) << name;
}
