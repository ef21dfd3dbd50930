#pragma once
// A small file system of its own (tmpfs) mounted on a temporary folder for one test:
// a disk that can be filled or made read-only without touching the machine's disks.
// Mounting needs root (as the tests run here and in CI); where it is not allowed,
// problem() says why and the test skips.

#include <QString>
#include <QTemporaryDir>

namespace yb::test {

class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    // Unmounts, also when the test failed half-way (a folder still in use is detached).
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString problem() const { return problem_; }
    QString path() const { return dir_.path(); }

    // Fills the disk with a file until nothing more fits, then frees `spare` bytes of it.
    bool fill(qint64 spare = 0);
    // Mounts the disk again read-only.
    bool makeReadOnly();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString problem_;
};

} // namespace yb::test
