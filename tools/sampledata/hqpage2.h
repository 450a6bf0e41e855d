// Writes the files of the second game's HQ mail page: its [HQ] layout keys, the
// mails of the sixteen campaign missions ("emails.ini", sections MISSION1 to
// MISSION16), the sender faces ("ui/emailfacephase.ini" and "gfx/pilotfaces.spr"),
// the page's title picture, its scroll arrows and its two sounds.
#pragma once

#include "tools/sampledata/menuscreen2.h"
#include "tools/sampledata/sampledata.h"

#include <string>
#include <utility>
#include <vector>

namespace dmtools {

struct SampleMail {
    std::string from, to, subject, date, email;  // '%' is the pilot's name
};

// The page shows at most this many mails of a mission, and the campaign has this
// many missions.
constexpr int kHQMailRows = 5;
constexpr int kHQMissions = 16;
// The reading area shows this many lines of a mail's text at a time.
constexpr int kHQBodyLines = 10;

// The [HQ] keys the page reads, and the sample's values for a 480 x 640 display.
LayoutSection HQLayoutKeys();
LayoutSection SampleHQLayout();

// "emails.ini": one section MISSION<n> per mission (n from 1), one block per mail.
// Throws std::runtime_error naming the mission for more than five mails, and for
// more missions than the campaign has.
std::string EmailsFile(const std::vector<std::vector<SampleMail>>& missions);
std::vector<std::vector<SampleMail>> SampleMails();

// "ui/emailfacephase.ini": the face rows (a sender's name, a phase of gfx/pilotfaces.spr).
std::string EmailFacesFile(const std::vector<std::pair<std::string, int>>& faces);
// The sample's faces, in the order of the sprite's phases.
std::vector<std::pair<std::string, int>> SampleEmailFaces();

DataSet HQPageData();

}  // namespace dmtools
