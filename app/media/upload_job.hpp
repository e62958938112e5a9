#pragma once
// One upload of a picture into a media slot, as its tap took it: the screen's
// opening, the horse, the slot, the storage folder and file name, the file's
// path and the horse's name. The later steps (pick, load, store, URL, record)
// write only to what the job names, whatever the screen shows by then.
//
// A pick of several photos (the X-ray folders) fills the slots after `slot`
// too: photo k + 1 of the pick goes to laterFiles[k - 1], in slot `slot` + k,
// and photos beyond the last of them are not uploaded. While the pipeline
// works on a later photo, `slot` and `file` name that photo's.
#include <string>
#include <vector>

#include "app/common/answer_guard.hpp"
#include "app/common/record_number.hpp"
#include "platform/backend/path.hpp"

namespace hb::app::media {

enum class Pipeline { PROFIL, BORITO, RONTGEN, RIPORT, SZERZODES };

struct UploadJob {
    Pipeline member = Pipeline::PROFIL;
    AnswerGuard::Ticket opening;  // the screen's opening at the tap
    HorseNumber horse;
    int slot = 0;
    std::string folder;    // "profil"
    std::string fileName;  // "profil.jpg"
    backend::Path file;    // profil/<horse>/profil.jpg
    std::string horseName;
    int xrayFolder = 0;  // the X-ray folder the pick fills (0: none)
    std::vector<backend::Path> laterFiles = {};
};

}  // namespace hb::app::media
