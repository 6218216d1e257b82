#!/usr/bin/env python3
"""Packs a folder into a zip or a gzipped tar that depends only on the files' names, contents and
whether they are executable: entries in name order, every time stamp the release's
(SOURCE_DATE_EPOCH), owner root, modes 755 or 644. The same files give the same bytes.

    archive.py zip|tar FOLDER OUT [--prefix NAME]   (NAME/ goes before every entry)
"""
import argparse
import gzip
import io
import os
import tarfile
import time
import zipfile


def entries(folder):
    """(relative path, full path, is folder) for everything below folder, in name order."""
    found = []
    for base, folders, files in os.walk(folder):
        for name in folders + files:
            full = os.path.join(base, name)
            found.append((os.path.relpath(full, folder), full, os.path.isdir(full)))
    return sorted(found)


def with_top_folder(folder, prefix):
    """The entries, after the top folder itself when there is one."""
    return ([("", folder, True)] if prefix else []) + entries(folder)


def mode_of(full, is_folder):
    return 0o755 if is_folder or os.access(full, os.X_OK) else 0o644


def write_zip(folder, out, prefix, epoch):
    # Zip times are local calendar fields with two-second steps; UTC keeps them machine-free.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(out, "w") as archive:
        for relative, full, is_folder in with_top_folder(folder, prefix):
            name = os.path.normpath(os.path.join(prefix, relative)).replace(os.sep, "/")
            info = zipfile.ZipInfo(name + ("/" if is_folder else ""), date_time=stamp)
            info.create_system = 3
            info.external_attr = ((0o040000 if is_folder else 0o100000) | mode_of(full, is_folder)) << 16
            if is_folder:
                archive.writestr(info, b"")
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(full, "rb") as source:
                    archive.writestr(info, source.read(), compresslevel=9)


def write_tar(folder, out, prefix, epoch):
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w", format=tarfile.GNU_FORMAT) as archive:
        for relative, full, is_folder in with_top_folder(folder, prefix):
            info = archive.gettarinfo(full, os.path.normpath(os.path.join(prefix, relative)))
            info.mtime = epoch
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            info.mode = mode_of(full, is_folder)
            if is_folder:
                archive.addfile(info)
            else:
                with open(full, "rb") as source:
                    archive.addfile(info, source)
    with open(out, "wb") as target:
        with gzip.GzipFile(fileobj=target, mode="wb", compresslevel=9, mtime=epoch, filename="") as packed:
            packed.write(buffer.getvalue())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["zip", "tar"])
    parser.add_argument("folder")
    parser.add_argument("out")
    parser.add_argument("--prefix", default="")
    arguments = parser.parse_args()
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    writer = write_zip if arguments.kind == "zip" else write_tar
    writer(arguments.folder, arguments.out, arguments.prefix, epoch)


if __name__ == "__main__":
    main()
