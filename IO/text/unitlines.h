/*
 * This header defines the unit file as the record-family readers (PUs, map
 * entries, X.25 pass-through entries) walk it: the file is opened by path,
 * its kind told, and its text read once into memory; the readers then walk
 * it in lines as often as they need, each walk giving the lines exactly as
 * fgets into a buffer of a given size would (a longer line comes in
 * pieces, each handled as a line). So a count and a read of the same call
 * cost one read of the file.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_TEXT_UNITLINES_H
#define PELLAML_TEXT_UNITLINES_H

#include <stddef.h>
#include <stdio.h>

#include <string>
#include <string_view>

class UnitFile {
 public:
  class Lines;
  UnitFile();
  UnitFile(const UnitFile &) = delete;
  UnitFile &operator=(const UnitFile &) = delete;
  ~UnitFile();

  /* Reads the unit file whole, as text mode gives it (CR LF read as LF, a
   * lone CR kept), and tells its kind. False when it cannot be opened or
   * read; with endAtReadError a read error ends the text where it happened
   * (as it ends a line-by-line read) and only a file that cannot be opened
   * gives false. */
  bool Open(const char *path, bool endAtReadError = false);
  /* 1 current kind, 2 older kind, 0 neither (see filekind.h). */
  int Kind() const { return kind_; }
  /* The lines of the text in the pieces fgets(buf, maxChars + 1) gives. */
  class Lines {
   public:
    Lines(std::string_view text, size_t maxChars, bool hasNul)
        : rest_(text), max_(maxChars), nul_(hasNul) {}
    bool Next(std::string_view &line);

   private:
    std::string_view rest_;
    size_t max_;
    bool nul_;
  };
  Lines Walk(size_t maxChars) const { return Lines(Text(), maxChars, hasNul_); }
  /* The text read, and whether it holds a NUL byte (see UnitText). */
  std::string_view Text() const {
    return std::string_view(text_->data(), len_);
  }
  bool HasNul() const { return hasNul_; }

 private:
  int kind_ = 0;
  bool hasNul_ = false;
  std::string *text_;  // the shared buffer, or own_ while another file holds it
  size_t len_ = 0;     // the text's length; the buffer may be longer
  std::string own_;
  bool shared_ = false;
};

/* A unit file's text as readers that make several passes walk it; the
 * text outlives it. */
class UnitText {
 public:
  explicit UnitText(const UnitFile &file)
      : UnitText(file.Text(), file.HasNul()) {}
  UnitText(std::string_view text, bool hasNul) : text_(text), nul_(hasNul) {}
  UnitFile::Lines Walk(size_t maxChars) const {
    return UnitFile::Lines(text_, maxChars, nul_);
  }

 private:
  std::string_view text_;
  bool nul_ = false;
};

/* Reads the rest of the stream into buf from its start, growing it when
 * needed but never shrinking it (so that a kept buffer is not cleared and
 * filled again each time); len := the length read. False on a read error. */
bool ReadStreamText(FILE *fh, std::string &buf, size_t &len);

#endif /* PELLAML_TEXT_UNITLINES_H */
