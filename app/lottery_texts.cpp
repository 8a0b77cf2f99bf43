/*
 * Puts the two texts together from fixed clauses and the build settings, anew on each call and
 * without keeping any state. Each clause ends in a blank line, which is the only layout the texts
 * carry. Settings go in exactly as they are, so an empty one leaves a gap in its sentence.
 */
#include "app/lottery_texts.h"

namespace app::lottery_texts {

std::string privacyStatement(const BuildSettings& settings) {
  const std::string& organiser = settings.organiserName;
  // Neighbouring literals are joined before any `+` is applied, so each `+` needs a `std::string`
  // on one side; two literals with `+` between them would not compile.
  return "一、蒐集目的：" + organiser +
         "（以下稱本公司）為辦理本次抽獎活動及寄送獎品，依個人資料保護法蒐集您的個人資料。"
         "姓名、手機及地址為必填欄位，未完整填寫者將無法參加本活動。\n\n"
         "二、資料類別及利用方式：您提供的姓名、手機及地址，僅用於本活動之中獎通知、"
         "獎品寄送及回覆您的詢問，不作其他用途。\n\n"
         "三、利用期間：自您送出資料起，至本活動獎品寄送完成及相關客服處理結束後六個月止。\n\n"
         "四、利用對象：本公司及參與本活動之合作廠商，例如獎品提供廠商及物流配送業者，"
         "於前述目的範圍內利用您的資料。\n\n"
         "五、當事人權利：您可依個人資料保護法第三條規定，向本公司請求查詢、閱覽、"
         "製給複製本、補充或更正、停止蒐集、處理、利用或刪除您的個人資料。\n\n"
         "六、特別授權：您同意本公司將您的資料提供予本公司之簽約合作夥伴，"
         "用於寄送活動訊息及行銷推廣；您可隨時來信或來電要求停止。\n\n";
}

std::string activityRegulations(const BuildSettings& settings) {
  const std::string& organiser = settings.organiserName;
  return "一、本活動由" + organiser +
         "主辦，與 Facebook 無關，Facebook 並未贊助、背書或管理本活動。\n\n"
         "二、參加者參加本活動，即表示同意並遵守本活動辦法之各項規定。\n\n"
         "三、本程式可免費下載使用，惟使用時所產生之行動上網數據傳輸費用，"
         "由參加者依其電信方案自行負擔。\n\n"
         "四、本程式之運作可能因手機型號、作業系統版本或網路環境不同而有差異，"
         "主辦單位不保證於所有裝置上皆能正常運作。\n\n"
         "五、參加者所填寫之資料必須真實、正確且完整，如有不實或錯誤致無法通知或寄送，"
         "視同放棄得獎資格。\n\n"
         "六、獎品不得要求折換現金或更換其他品項，且僅寄送至台灣、澎湖、金門及馬祖地區。\n\n"
         "七、主辦單位保留取消、終止、修改或暫停本活動之權利，相關變更將公布於 " +
         settings.organiserSite +
         "，恕不另行通知。\n\n"
         "八、參加者因參加本活動所衍生之一切後果，由參加者自行負責。\n\n"
         "九、如對本活動有任何疑問，請於上班時間撥打客服專線 " +
         settings.organiserPhone +
         " 洽詢。\n\n"
         "十、本活動及本程式之一切內容，其著作權及相關權利均屬" +
         organiser + "所有。\n\n";
}

}  // namespace app::lottery_texts
