<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="report_reason_message">
        <source>Tell us what is wrong, and we will check the product and fix its data.</source>
        <translation>Tell us what is wrong, and we will check the product and fix its data.</translation>
    </message>
    <message id="report_reason_message_not_set_up">
        <source>Describe what is wrong with this product.</source>
        <translation>Describe what is wrong with this product.</translation>
    </message>
    <message id="report_issue_type">
        <source>What is wrong?</source>
        <translation>What is wrong?</translation>
    </message>
    <message id="report_expected_status">
        <source>What should it be?</source>
        <translation>What should it be?</translation>
    </message>
    <message id="report_details_title">
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message id="report_reason_placeholder">
        <source>Describe the problem, for example an ingredient that is missing or wrong…</source>
        <translation>Describe the problem, for example an ingredient that is missing or wrong…</translation>
    </message>
    <message id="submit">
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="report_sending">
        <source>Sending…</source>
        <translation>Sending…</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="report_sending_notice">
        <source>Sending your report…</source>
        <translation>Sending your report…</translation>
    </message>
    <message id="report_details_cut">
        <source>Only the first %@ characters were kept: a report takes no more.</source>
        <translation>Only the first %@ characters were kept: a report takes no more.</translation>
    </message>
    <message id="got_it">
        <source>Got it</source>
        <translation>Got it</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="thank_you">
        <source>Thank you!</source>
        <translation>Thank you!</translation>
    </message>
    <message id="report_thank_you_message">
        <source>Your report was sent. We will look into it and correct the product if needed.</source>
        <translation>Your report was sent. We will look into it and correct the product if needed.</translation>
    </message>
    <message id="report_failed_title">
        <source>Report not sent</source>
        <translation>Report not sent</translation>
    </message>
    <message id="report_failed_message">
        <source>Your report could not be sent. Check your connection and try again; what you wrote is kept.</source>
        <translation>Your report could not be sent. Check your connection and try again; what you wrote is kept.</translation>
    </message>
    <message id="report_unconfirmed_title">
        <source>No answer to your report</source>
        <translation>No answer to your report</translation>
    </message>
    <message id="report_unconfirmed_message">
        <source>The report service did not answer in time. Your report may still have arrived, so sending it again could send it twice. What you wrote is kept, should you want to send it again.</source>
        <translation>The report service did not answer in time. Your report may still have arrived, so sending it again could send it twice. What you wrote is kept, should you want to send it again.</translation>
    </message>
    <message id="report_unconfirmed_broken_message">
        <source>Your report went out, but the connection broke before the report service’s answer came through. It may well have arrived, so sending it again could send it twice. What you wrote is kept, should you want to send it again.</source>
        <translation>Your report went out, but the connection broke before the report service’s answer came through. It may well have arrived, so sending it again could send it twice. What you wrote is kept, should you want to send it again.</translation>
    </message>
    <message id="report_failed_refused_message">
        <source>The report service did not accept this report (HTTP error %@). What you wrote is kept.</source>
        <translation>The report service did not accept this report (HTTP error %@). What you wrote is kept.</translation>
    </message>
    <message id="report_failed_busy_retry_message">
        <source>The report service is receiving too many reports. Try again in %@ seconds; what you wrote is kept.</source>
        <translation>The report service is receiving too many reports. Try again in %@ seconds; what you wrote is kept.</translation>
    </message>
    <message id="report_failed_busy_message">
        <source>The report service is receiving too many reports. Try again in a little while; what you wrote is kept.</source>
        <translation>The report service is receiving too many reports. Try again in a little while; what you wrote is kept.</translation>
    </message>
    <message id="report_failed_server_message">
        <source>The report service has a problem right now (HTTP error %@). Try again later; what you wrote is kept.</source>
        <translation>The report service has a problem right now (HTTP error %@). Try again later; what you wrote is kept.</translation>
    </message>
    <message id="report_failed_generic_message">
        <source>Your report could not be sent. Try again; what you wrote is kept.</source>
        <translation>Your report could not be sent. Try again; what you wrote is kept.</translation>
    </message>
    <message id="report_failed_too_long_message">
        <source>This report is too long to go in one message, even with the product’s details shortened, so it was not sent. Shorten what you wrote and try again; what you wrote is kept.</source>
        <translation>This report is too long to go in one message, even with the product’s details shortened, so it was not sent. Shorten what you wrote and try again; what you wrote is kept.</translation>
    </message>
    <message id="report_not_set_up_title">
        <source>Reports are not set up</source>
        <translation>Reports are not set up</translation>
    </message>
    <message id="report_not_set_up_message">
        <source>This build of Ostrel has nowhere to send reports, so this one was not sent. What you wrote is kept.</source>
        <translation>This build of Ostrel has nowhere to send reports, so this one was not sent. What you wrote is kept.</translation>
    </message>
    <message id="report_not_set_up_notice">
        <source>Reports are not set up in this build of Ostrel: it has no report chat to send them to, so this report cannot be sent.</source>
        <translation>Reports are not set up in this build of Ostrel: it has no report chat to send them to, so this report cannot be sent.</translation>
    </message>
    <message id="whats_new">
        <source>What's New</source>
        <translation>What's New</translation>
    </message>
    <message id="whats_new_subtitle">
        <source>A new way to help</source>
        <translation>A new way to help</translation>
    </message>
    <message id="report_feature_title">
        <source>Report a product</source>
        <translation>Report a product</translation>
    </message>
    <message id="report_feature_description">
        <source>Found a product whose vegan status or ingredients look wrong? Send us a report and help keep the data right for everyone.</source>
        <translation>Found a product whose vegan status or ingredients look wrong? Send us a report and help keep the data right for everyone.</translation>
    </message>
    <message id="report_feature_hint">
        <source>Tap the flag at the top of a product to report it</source>
        <translation>Tap the flag at the top of a product to report it</translation>
    </message>
</context>
</TS>
