// Reading and rewriting plain files, whatever the user has put at their paths.
#pragma once

#include <cstddef>
#include <string>

/* The files read here come from outside: the preferences file and dropped or watched documents. Only
   regular files are read, so a FIFO or a device at the path neither blocks the thread nor streams without
   end, and the size is checked before anything is read, so a huge file costs neither time nor memory.
   Paths are UTF-8 text; links are followed. */

// What reading a file found.
enum class FileReadResult
{
    read,       // the bytes are the file's whole content
    missing,    // nothing at the path, or a link leading nowhere
    unreadable, // something that cannot be read: no permission, an I/O error, or not a regular file
    tooLarge    // a regular file larger than the limit, of which nothing was read
};

struct FileContent
{
    FileReadResult result;
    std::string bytes;
};

// The whole content of the regular file at the path, when it holds no more than maxBytes.
FileContent readRegularFile (const std::string& path, std::size_t maxBytes);

// The first bytes of the regular file at the path, up to count of them; empty when there is no regular
// file to read there.
std::string readRegularFileHead (const std::string& path, std::size_t count);

/** The whole content of an open regular file, from its first byte, when it holds no more than maxBytes:
    read, tooLarge, or unreadable on an error of the file system. */
FileContent readOpenRegularFile (int descriptor, std::size_t maxBytes);

/** Makes the text the whole content of the open regular file, which the path names (links followed) and
    the descriptor holds open for reading and writing; when the path names another file by now, nothing
    is written.

    The file is replaced whole where it can be: the text goes into a new file beside it, with the old
    one's owner and mode, which is then renamed over it, so a reader meets the old content or the new,
    never a part, and a writer killed at any moment leaves one or the other. A link at the path stays a
    link: the file it leads to is the one replaced. Where no new file can take its place (a folder this
    user may not write in, a file mounted in place of another, an owner this user cannot give), the file
    is written in place, its space taken first: the text, padded with the blank to the old length, in
    one write, then cut to its length. A file of up to one page (4 KiB) written so is whole at every
    moment, a writer killed in between leaving the new text followed by blanks, which the blank must be
    for the text's format; a larger one can be left part old and part new.

    A write that fails for want of space (a full file system, a quota, a file size limit) leaves the old
    content, on either path: a new file that cannot be made for want of space does not send the text in
    place, and an in-place write that fails part-way puts the old bytes back.
*/
void rewriteOpenRegularFile (const std::string& path, int descriptor, const std::string& text, char blank);

/** Removes the new files that replacements of the file at the path made beside the file and never
    renamed over it, because their writer died in between: the file's name, a dot, hexadecimal digits and
    ".tmp". Only while no other writer may be replacing the file, or its new file goes from under it.
*/
void removeAbandonedReplacements (const std::string& path);
