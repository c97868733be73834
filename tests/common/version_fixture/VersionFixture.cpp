// A library that only carries the version note; ProcessValues_test reads it back.
extern "C" int ketra_version_fixture() {
    return 1;
}
