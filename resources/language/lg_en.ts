<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AppSettings</name>
    <message>
        <source>No credential store answered: the camera password is kept for this session only.</source>
        <translation>No credential store answered: the camera password is kept for this session only.</translation>
    </message>
</context>
<context>
    <name>DeviceListTab</name>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
</context>
<context>
    <name>DeviceToolsApp</name>
    <message>
        <source>Parameter error</source>
        <translation>Parameter error</translation>
    </message>
    <message>
        <source>Command error</source>
        <translation>Command error</translation>
    </message>
    <message>
        <source>Authentication failure</source>
        <translation>Authentication failure</translation>
    </message>
    <message>
        <source>URL path error</source>
        <translation>URL path error</translation>
    </message>
    <message>
        <source>No such option</source>
        <translation>No such option</translation>
    </message>
    <message>
        <source>Expired Forensics</source>
        <translation>Expired Forensics</translation>
    </message>
    <message>
        <source>Setting parameter error</source>
        <translation>Setting parameter error</translation>
    </message>
    <message>
        <source>Parameters are null</source>
        <translation>Parameters are null</translation>
    </message>
    <message>
        <source>No such channel or stream</source>
        <translation>No such channel or stream</translation>
    </message>
    <message>
        <source>Channel Error</source>
        <translation>Channel Error</translation>
    </message>
    <message>
        <source>Get parameter error</source>
        <translation>Get parameter error</translation>
    </message>
    <message>
        <source>Insufficient Permissions</source>
        <translation>Insufficient Permissions</translation>
    </message>
    <message>
        <source>User rights already exist</source>
        <translation>User rights already exist</translation>
    </message>
    <message>
        <source>Change of Permissions</source>
        <translation>Change of Permissions</translation>
    </message>
    <message>
        <source>Execution Status</source>
        <translation>Execution Status</translation>
    </message>
    <message>
        <source>Idle status</source>
        <translation>Idle status</translation>
    </message>
    <message>
        <source>File error</source>
        <translation>File error</translation>
    </message>
    <message>
        <source>Out of capacity</source>
        <translation>Out of capacity</translation>
    </message>
    <message>
        <source>Unknown error:0x%1</source>
        <translation>Unknown error:0x%1</translation>
    </message>
</context>
<context>
    <name>FFmpegWidget</name>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
</context>
<context>
    <name>FormParamAccount</name>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Username is empty!</source>
        <translation>Username is empty!</translation>
    </message>
    <message>
        <source>Username is repeated, please re-enter!</source>
        <translation>Username is repeated, please re-enter!</translation>
    </message>
    <message>
        <source>Password special characters exist!</source>
        <translation>Password special characters exist!</translation>
    </message>
    <message>
        <source>OldPassword special characters exist!</source>
        <translation>OldPassword special characters exist!</translation>
    </message>
    <message>
        <source>OldPassword length less than 5 chartacters!</source>
        <translation>OldPassword length less than 5 chartacters!</translation>
    </message>
    <message>
        <source>Password inconsistency!</source>
        <translation>Password inconsistency!</translation>
    </message>
    <message>
        <source>User list is full!</source>
        <translation>User list is full!</translation>
    </message>
    <message>
        <source>Password length is 9-16 characters and must include letters,numbers and special characters (~! @ # $ % ^ &amp; *)</source>
        <translation>Password length is 9-16 characters and must include letters,numbers and special characters (~! @ # $ % ^ &amp; *)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Authority Type</source>
        <translation>Authority Type</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>Old Password:</source>
        <translation>Old Password:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Confirm:</source>
        <translation>Confirm:</translation>
    </message>
    <message>
        <source>Authority:</source>
        <translation>Authority:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Insufficient Permissions!</source>
        <translation>Insufficient Permissions!</translation>
    </message>
</context>
<context>
    <name>FormParamAddDevice</name>
    <message>
        <source>Start IP:</source>
        <translation>Start IP:</translation>
    </message>
    <message>
        <source>check</source>
        <translation>check</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Username:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Start IP error!</source>
        <translation>Start IP error!</translation>
    </message>
    <message>
        <source>Username special characters exist!</source>
        <translation>Username special characters exist!</translation>
    </message>
    <message>
        <source>Passwords special characters exist!</source>
        <translation>Passwords special characters exist!</translation>
    </message>
    <message>
        <source>The IP is online!</source>
        <translation>The IP is online!</translation>
    </message>
    <message>
        <source>The IP is not online!</source>
        <translation>The IP is not online!</translation>
    </message>
    <message>
        <source>The device is unreachable!</source>
        <translation>The device is unreachable!</translation>
    </message>
    <message>
        <source>Wrong user name or password!</source>
        <translation>Wrong user name or password!</translation>
    </message>
    <message>
        <source>Login failed! (%1)</source>
        <translation>Login failed! (%1)</translation>
    </message>
</context>
<context>
    <name>FormParamAudio</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Sampling Rate:</source>
        <translation>Sampling Rate:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Input Volume:</source>
        <translation>Input Volume:</translation>
    </message>
    <message>
        <source>(0-255)</source>
        <translation>(0-255)</translation>
    </message>
    <message>
        <source>Input Type:</source>
        <translation>Input Type:</translation>
    </message>
    <message>
        <source>Encode Type:</source>
        <translation>Encode Type:</translation>
    </message>
    <message>
        <source>Enable Automatic Echo Cancellation</source>
        <translation>Enable Automatic Echo Cancellation</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Output Volume:</source>
        <translation>Output Volume:</translation>
    </message>
    <message>
        <source>Denoise Level:</source>
        <translation>Denoise Level:</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamAutoMaintain</name>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Evaryday</source>
        <translation>Evaryday</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>FormParamCustomer</name>
    <message>
        <source>Sysinfo</source>
        <translation>Sysinfo</translation>
    </message>
    <message>
        <source>OEM</source>
        <translation>OEM</translation>
    </message>
    <message>
        <source>PtzPreset</source>
        <translation>PtzPreset</translation>
    </message>
</context>
<context>
    <name>FormParamCustomerOem</name>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>File does not exist.</translation>
    </message>
    <message>
        <source>Not supported in current version!</source>
        <translation>Not supported in current version!</translation>
    </message>
    <message>
        <source>File list:</source>
        <translation>File list:</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
</context>
<context>
    <name>FormParamCustomerPtzPreset</name>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>File does not exist.</translation>
    </message>
    <message>
        <source>Not supported in current version!</source>
        <translation>Not supported in current version!</translation>
    </message>
</context>
<context>
    <name>FormParamCustomerSysinfo</name>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>File does not exist.</translation>
    </message>
    <message>
        <source>Not supported in current version!</source>
        <translation>Not supported in current version!</translation>
    </message>
</context>
<context>
    <name>FormParamDate</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Device Time</source>
        <translation>Device Time</translation>
    </message>
    <message>
        <source>Device Time:</source>
        <translation>Device Time:</translation>
    </message>
    <message>
        <source>PC Time:</source>
        <translation>PC Time:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Manually:</source>
        <translation>Manually:</translation>
    </message>
    <message>
        <source>NTP</source>
        <translation>NTP</translation>
    </message>
    <message>
        <source>Timezone:</source>
        <translation>Timezone:</translation>
    </message>
    <message>
        <source>Use DST</source>
        <translation>Use DST</translation>
    </message>
    <message>
        <source>Begin:</source>
        <translation>Begin:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>DST Offset:</source>
        <translation>DST Offset:</translation>
    </message>
    <message>
        <source>(min)</source>
        <translation>(min)</translation>
    </message>
    <message>
        <source>Use NTP</source>
        <translation>Use NTP</translation>
    </message>
    <message>
        <source>NTP URL:</source>
        <translation>NTP URL:</translation>
    </message>
    <message>
        <source>Refresh Timer:</source>
        <translation>Refresh Timer:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Refrsh</source>
        <translation>Refrsh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>(GMT+13:00)</source>
        <translation>(GMT+13:00)</translation>
    </message>
    <message>
        <source>(GMT+12:00)</source>
        <translation>(GMT+12:00)</translation>
    </message>
    <message>
        <source>(GMT+11:00)</source>
        <translation>(GMT+11:00)</translation>
    </message>
    <message>
        <source>(GMT+10:00)</source>
        <translation>(GMT+10:00)</translation>
    </message>
    <message>
        <source>(GMT+9:30)</source>
        <translation>(GMT+9:30)</translation>
    </message>
    <message>
        <source>(GMT+9:00)</source>
        <translation>(GMT+9:00)</translation>
    </message>
    <message>
        <source>(GMT+8:00)</source>
        <translation>(GMT+8:00)</translation>
    </message>
    <message>
        <source>(GMT+7:00)</source>
        <translation>(GMT+7:00)</translation>
    </message>
    <message>
        <source>(GMT+6:30)</source>
        <translation>(GMT+6:30)</translation>
    </message>
    <message>
        <source>(GMT+6:00)</source>
        <translation>(GMT+6:00)</translation>
    </message>
    <message>
        <source>(GMT+5:45)</source>
        <translation>(GMT+5:45)</translation>
    </message>
    <message>
        <source>(GMT+5:30)</source>
        <translation>(GMT+5:30)</translation>
    </message>
    <message>
        <source>(GMT+5:00)</source>
        <translation>(GMT+5:00)</translation>
    </message>
    <message>
        <source>(GMT+4:30)</source>
        <translation>(GMT+4:30)</translation>
    </message>
    <message>
        <source>(GMT+4:00)</source>
        <translation>(GMT+4:00)</translation>
    </message>
    <message>
        <source>(GMT+3:30)</source>
        <translation>(GMT+3:30)</translation>
    </message>
    <message>
        <source>(GMT+3:00)</source>
        <translation>(GMT+3:00)</translation>
    </message>
    <message>
        <source>(GMT+2:00)</source>
        <translation>(GMT+2:00)</translation>
    </message>
    <message>
        <source>(GMT+1:00)</source>
        <translation>(GMT+1:00)</translation>
    </message>
    <message>
        <source>(GMT+0:00)</source>
        <translation>(GMT+0:00)</translation>
    </message>
    <message>
        <source>(GMT-01:00)</source>
        <translation>(GMT-01:00)</translation>
    </message>
    <message>
        <source>(GMT-02:00)</source>
        <translation>(GMT-02:00)</translation>
    </message>
    <message>
        <source>(GMT-03:00)</source>
        <translation>(GMT-03:00)</translation>
    </message>
    <message>
        <source>(GMT-03:30)</source>
        <translation>(GMT-03:30)</translation>
    </message>
    <message>
        <source>(GMT-04:00)</source>
        <translation>(GMT-04:00)</translation>
    </message>
    <message>
        <source>(GMT-04:30)</source>
        <translation>(GMT-04:30)</translation>
    </message>
    <message>
        <source>(GMT-05:00)</source>
        <translation>(GMT-05:00)</translation>
    </message>
    <message>
        <source>(GMT-06:00)</source>
        <translation>(GMT-06:00)</translation>
    </message>
    <message>
        <source>(GMT-07:00)</source>
        <translation>(GMT-07:00)</translation>
    </message>
    <message>
        <source>(GMT-08:00)</source>
        <translation>(GMT-08:00)</translation>
    </message>
    <message>
        <source>(GMT-09:00)</source>
        <translation>(GMT-09:00)</translation>
    </message>
    <message>
        <source>(GMT-10:00)</source>
        <translation>(GMT-10:00)</translation>
    </message>
    <message>
        <source>(GMT-11:00)</source>
        <translation>(GMT-11:00)</translation>
    </message>
    <message>
        <source>(GMT-12:00)</source>
        <translation>(GMT-12:00)</translation>
    </message>
    <message>
        <source>January</source>
        <translation>January</translation>
    </message>
    <message>
        <source>February</source>
        <translation>February</translation>
    </message>
    <message>
        <source>March</source>
        <translation>March</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>May</translation>
    </message>
    <message>
        <source>June</source>
        <translation>June</translation>
    </message>
    <message>
        <source>July</source>
        <translation>July</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>October</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>December</translation>
    </message>
    <message>
        <source>First</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>Third</source>
        <translation>Third</translation>
    </message>
    <message>
        <source>Fourth</source>
        <translation>Fourth</translation>
    </message>
    <message>
        <source>Fifth</source>
        <translation>Fifth</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Wrong date format!</source>
        <translation>Wrong date format!</translation>
    </message>
    <message>
        <source>Invalid time, within DST gap!</source>
        <translation>Invalid time, within DST gap!</translation>
    </message>
    <message>
        <source>The start month and the end month of DST must be different!</source>
        <translation>The start month and the end month of DST must be different!</translation>
    </message>
    <message>
        <source>NTP IP special characters exist!</source>
        <translation>NTP IP special characters exist!</translation>
    </message>
    <message>
        <source>Port is in error!</source>
        <translation>Port is in error!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>Port in use!</translation>
    </message>
</context>
<context>
    <name>FormParamDdns</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable DDNS</source>
        <translation>Enable DDNS</translation>
    </message>
    <message>
        <source>DDNS Server:</source>
        <translation>DDNS Server:</translation>
    </message>
    <message>
        <source>Server Port:</source>
        <translation>Server Port:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Domain Name:</source>
        <translation>Domain Name:</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Check Interval:</source>
        <translation>Check Interval:</translation>
    </message>
    <message>
        <source>(min)</source>
        <translation>(min)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>The server port in error!</source>
        <translation>The server port in error!</translation>
    </message>
    <message>
        <source>The check interval in error!</source>
        <translation>The check interval in error!</translation>
    </message>
    <message>
        <source>Domain name special characters exist!</source>
        <translation>Domain name special characters exist!</translation>
    </message>
    <message>
        <source>Account special characters exist!</source>
        <translation>Account special characters exist!</translation>
    </message>
    <message>
        <source>Password special characters exist!</source>
        <translation>Password special characters exist!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>Port in use!</translation>
    </message>
</context>
<context>
    <name>FormParamDeviceInfo</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>SN:</source>
        <translation>SN:</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Device name is too long!</source>
        <translation>Device name is too long!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamFtp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation>Server URL:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Path:</translation>
    </message>
    <message>
        <source>(Support $DATE, $IP and $TITLE wildcards)</source>
        <translation>(Support $DATE, $IP and $TITLE wildcards)</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>FTP Test</source>
        <translation>FTP Test</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>FTP Testing...</source>
        <translation>FTP Testing...</translation>
    </message>
    <message>
        <source>Ftp test success!</source>
        <translation>Ftp test success!</translation>
    </message>
    <message>
        <source>Ftp test failure!</source>
        <translation>Ftp test failure!</translation>
    </message>
    <message>
        <source>The server port in error!</source>
        <translation>The server port in error!</translation>
    </message>
    <message>
        <source>Server url special characters exist!</source>
        <translation>Server url special characters exist!</translation>
    </message>
    <message>
        <source>Account special characters exist!</source>
        <translation>Account special characters exist!</translation>
    </message>
    <message>
        <source>Password special characters exist!</source>
        <translation>Password special characters exist!</translation>
    </message>
</context>
<context>
    <name>FormParamIPConfig</name>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Start IP:</source>
        <translation>Start IP:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>End IP:</source>
        <translation>End IP:</translation>
    </message>
    <message>
        <source>Subnet:</source>
        <translation>Subnet:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>DNS1:</source>
        <translation>DNS1:</translation>
    </message>
    <message>
        <source>DNS2:</source>
        <translation>DNS2:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Start IP error!</source>
        <translation>Start IP error!</translation>
    </message>
    <message>
        <source>No IP conflicts found!</source>
        <translation>No IP conflicts found!</translation>
    </message>
    <message>
        <source>There is an IP conflict, please modify it again!</source>
        <translation>There is an IP conflict, please modify it again!</translation>
    </message>
    <message>
        <source>End IP error!</source>
        <translation>End IP error!</translation>
    </message>
    <message>
        <source>Subnet error!</source>
        <translation>Subnet error!</translation>
    </message>
    <message>
        <source>Gateway error!</source>
        <translation>Gateway error!</translation>
    </message>
    <message>
        <source>DNS1 error!</source>
        <translation>DNS1 error!</translation>
    </message>
    <message>
        <source>DNS2 error!</source>
        <translation>DNS2 error!</translation>
    </message>
    <message>
        <source>IP and gateway are not on the same subnet!</source>
        <translation>IP and gateway are not on the same subnet!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Last task not completed!</source>
        <translation>Last task not completed!</translation>
    </message>
</context>
<context>
    <name>FormParamInformation</name>
    <message>
        <source>CPU(real-time)</source>
        <translation>CPU(real-time)</translation>
    </message>
    <message>
        <source>Memory(real-time)</source>
        <translation>Memory(real-time)</translation>
    </message>
    <message>
        <source>Chip</source>
        <translation>Chip</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Channel num</source>
        <translation>Channel num</translation>
    </message>
    <message>
        <source>Stream num</source>
        <translation>Stream num</translation>
    </message>
    <message>
        <source>Alarm in</source>
        <translation>Alarm in</translation>
    </message>
    <message>
        <source>Alarm out</source>
        <translation>Alarm out</translation>
    </message>
    <message>
        <source>RS232</source>
        <translation>RS232</translation>
    </message>
    <message>
        <source>RS485</source>
        <translation>RS485</translation>
    </message>
    <message>
        <source>Audio in</source>
        <translation>Audio in</translation>
    </message>
    <message>
        <source>Audio out</source>
        <translation>Audio out</translation>
    </message>
    <message>
        <source>SD card</source>
        <translation>SD card</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>WIFI</source>
        <translation>WIFI</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>HTTP port</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <source>Listen port</source>
        <translation>Listen port</translation>
    </message>
    <message>
        <source>Update port</source>
        <translation>Update port</translation>
    </message>
    <message>
        <source>NTP</source>
        <translation>NTP</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation>Main Stream</translation>
    </message>
    <message>
        <source>Sub Stream</source>
        <translation>Sub Stream</translation>
    </message>
    <message>
        <source>Third Stream</source>
        <translation>Third Stream</translation>
    </message>
    <message>
        <source>Encode Type</source>
        <translation>Encode Type</translation>
    </message>
    <message>
        <source>GOP</source>
        <translation>GOP</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Frame Rate</translation>
    </message>
    <message>
        <source>Bitrate Type</source>
        <translation>Bitrate Type</translation>
    </message>
    <message>
        <source>Bitrate Value</source>
        <translation>Bitrate Value</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>Motion Detection</translation>
    </message>
    <message>
        <source>I/O Alarm</source>
        <translation>I/O Alarm</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>Human Vehicle Detection</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>Cross Line Detection</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>Perimeter Protection</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Face Detection</translation>
    </message>
    <message>
        <source>ONVIF</source>
        <translation>ONVIF</translation>
    </message>
    <message>
        <source>ONVIF Metadata</source>
        <translation>ONVIF Metadata</translation>
    </message>
    <message>
        <source>ONVIF Time sync</source>
        <translation>ONVIF Time sync</translation>
    </message>
    <message>
        <source>ONVIF Param sync</source>
        <translation>ONVIF Param sync</translation>
    </message>
    <message>
        <source>ONVIF Authentication</source>
        <translation>ONVIF Authentication</translation>
    </message>
    <message>
        <source>IP compatible mode</source>
        <translation>IP compatible mode</translation>
    </message>
    <message>
        <source>RTSP Authentication</source>
        <translation>RTSP Authentication</translation>
    </message>
    <message>
        <source>RTSP Port</source>
        <translation>RTSP Port</translation>
    </message>
    <message>
        <source>RTP</source>
        <translation>RTP</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>RTMP</source>
        <translation>RTMP</translation>
    </message>
    <message>
        <source>Mobile view</source>
        <translation>Mobile view</translation>
    </message>
    <message>
        <source>Private1</source>
        <translation>Private1</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>Authentication</translation>
    </message>
    <message>
        <source>Meari</source>
        <translation>Meari</translation>
    </message>
    <message>
        <source>SD Total</source>
        <translation>SD Total</translation>
    </message>
    <message>
        <source>SD Available</source>
        <translation>SD Available</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>FTP Url</source>
        <translation>FTP Url</translation>
    </message>
    <message>
        <source>NAS Url</source>
        <translation>NAS Url</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>NetSdk</source>
        <translation>NetSdk</translation>
    </message>
    <message>
        <source>H5</source>
        <translation>H5</translation>
    </message>
    <message>
        <source>PTZ Type</source>
        <translation>PTZ Type</translation>
    </message>
    <message>
        <source>Custom Info</source>
        <translation>Custom Info</translation>
    </message>
    <message>
        <source>Unknow</source>
        <translation>Unknow</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Net Info:</source>
        <translation>Net Info:</translation>
    </message>
    <message>
        <source>Media Info:</source>
        <translation>Media Info:</translation>
    </message>
    <message>
        <source>Storage:</source>
        <translation>Storage:</translation>
    </message>
    <message>
        <source>Alarm Info:</source>
        <translation>Alarm Info:</translation>
    </message>
    <message>
        <source>Platform Info:</source>
        <translation>Platform Info:</translation>
    </message>
    <message>
        <source>UserLink Info:</source>
        <translation>UserLink Info:</translation>
    </message>
    <message>
        <source>Dome Info:</source>
        <translation>Dome Info:</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>System Info:</source>
        <translation>System Info:</translation>
    </message>
    <message>
        <source>Real-time Resource</source>
        <translation>Real-time Resource</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Disable</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>270°</source>
        <translation>270°</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal &amp; Vertical</source>
        <translation>Horizontal &amp; Vertical</translation>
    </message>
    <message>
        <source>Kestrel</source>
        <translation>Kestrel</translation>
    </message>
    <message>
        <source>Osprey</source>
        <translation>Osprey</translation>
    </message>
    <message>
        <source>Heron</source>
        <translation>Heron</translation>
    </message>
    <message>
        <source>Plover</source>
        <translation>Plover</translation>
    </message>
    <message>
        <source>Merlin</source>
        <translation>Merlin</translation>
    </message>
    <message>
        <source>Infrared</source>
        <translation>Infrared</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Smart Light</source>
        <translation>Smart Light</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Not support</source>
        <translation>Not support</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>Wiper</translation>
    </message>
    <message>
        <source>Non-Wiper</source>
        <translation>Non-Wiper</translation>
    </message>
</context>
<context>
    <name>FormParamNas</name>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Total Capacity:</source>
        <translation>Total Capacity:</translation>
    </message>
    <message>
        <source>Available Space:</source>
        <translation>Available Space:</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Path:</translation>
    </message>
    <message>
        <source>(NFS:cat /etc/exports)</source>
        <translation>(NFS:cat /etc/exports)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Server url special characters exist!</source>
        <translation>Server url special characters exist!</translation>
    </message>
    <message>
        <source>Path special characters exist!</source>
        <translation>Path special characters exist!</translation>
    </message>
</context>
<context>
    <name>FormParamNetwork</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>IPv4 Address</source>
        <translation>IPv4 Address</translation>
    </message>
    <message>
        <source>MAC Address:</source>
        <translation>MAC Address:</translation>
    </message>
    <message>
        <source>Enable Delay Fix IP Mode (To keep your system more stable!)</source>
        <translation>Enable Delay Fix IP Mode (To keep your system more stable!)</translation>
    </message>
    <message>
        <source>DHCP IP Fix Time:</source>
        <translation>DHCP IP Fix Time:</translation>
    </message>
    <message>
        <source>(0-48)h</source>
        <translation>(0-48)h</translation>
    </message>
    <message>
        <source>Hostname:</source>
        <translation>Hostname:</translation>
    </message>
    <message>
        <source>DHCP(Obtain IP Address Automatically)</source>
        <translation>DHCP(Obtain IP Address Automatically)</translation>
    </message>
    <message>
        <source>Static IP(Configure the IP address manually)</source>
        <translation>Static IP(Configure the IP address manually)</translation>
    </message>
    <message>
        <source>IPv4 Address:</source>
        <translation>IPv4 Address:</translation>
    </message>
    <message>
        <source>IPv4 Subnet Mask:</source>
        <translation>IPv4 Subnet Mask:</translation>
    </message>
    <message>
        <source>IPv4 Gateway:</source>
        <translation>IPv4 Gateway:</translation>
    </message>
    <message>
        <source>IPv6 Address:</source>
        <translation>IPv6 Address:</translation>
    </message>
    <message>
        <source>IPv6 Subnet Mask:</source>
        <translation>IPv6 Subnet Mask:</translation>
    </message>
    <message>
        <source>(0-128)</source>
        <translation>(0-128)</translation>
    </message>
    <message>
        <source>IPv6 Gateway:</source>
        <translation>IPv6 Gateway:</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Automatically obtain DNS Server</source>
        <translation>Automatically obtain DNS Server</translation>
    </message>
    <message>
        <source>Static DNS Server</source>
        <translation>Static DNS Server</translation>
    </message>
    <message>
        <source>DHCP DNS Server:</source>
        <translation>DHCP DNS Server:</translation>
    </message>
    <message>
        <source>Preferred DNS Server:</source>
        <translation>Preferred DNS Server:</translation>
    </message>
    <message>
        <source>Alternative DNS Server:</source>
        <translation>Alternative DNS Server:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Invalid IP</source>
        <translation>Invalid IP</translation>
    </message>
    <message>
        <source>Invalid SubMask</source>
        <translation>Invalid SubMask</translation>
    </message>
    <message>
        <source>Invalid Gateway</source>
        <translation>Invalid Gateway</translation>
    </message>
    <message>
        <source>IP and gateway not in the same subnet</source>
        <translation>IP and gateway not in the same subnet</translation>
    </message>
    <message>
        <source>IPv6 address error!</source>
        <translation>IPv6 address error!</translation>
    </message>
    <message>
        <source>IPv6 Gateway error!</source>
        <translation>IPv6 Gateway error!</translation>
    </message>
    <message>
        <source>IPv6 subnet mask is empty!</source>
        <translation>IPv6 subnet mask is empty!</translation>
    </message>
    <message>
        <source>IPv4 address error!</source>
        <translation>IPv4 address error!</translation>
    </message>
    <message>
        <source>IPv4 subnet mask error!</source>
        <translation>IPv4 subnet mask error!</translation>
    </message>
    <message>
        <source>IPv4 gatway error!</source>
        <translation>IPv4 gatway error!</translation>
    </message>
    <message>
        <source>DNS1 error!</source>
        <translation>DNS1 error!</translation>
    </message>
    <message>
        <source>DNS2 error!</source>
        <translation>DNS2 error!</translation>
    </message>
    <message>
        <source>Mac addr error!</source>
        <translation>Mac addr error!</translation>
    </message>
    <message>
        <source>The static address is written to the current device only.</source>
        <translation>The static address is written to the current device only.</translation>
    </message>
</context>
<context>
    <name>FormParamPassword</name>
    <message>
        <source>Password length is 9-16 characters and must include letters,numbers and special characters (~! @ # $ % ^ &amp; *)</source>
        <translation>Password length is 9-16 characters and must include letters,numbers and special characters (~! @ # $ % ^ &amp; *)</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Enter one more time:</source>
        <translation>Enter one more time:</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Password inconsistency!</source>
        <translation>Password inconsistency!</translation>
    </message>
    <message>
        <source>Same as old password!</source>
        <translation>Same as old password!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamPort</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Http Port:</source>
        <translation>Http Port:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Listen Port:</source>
        <translation>Listen Port:</translation>
    </message>
    <message>
        <source>Update Port:</source>
        <translation>Update Port:</translation>
    </message>
    <message>
        <source>Https Port:</source>
        <translation>Https Port:</translation>
    </message>
    <message>
        <source>Multicast ttl:</source>
        <translation>Multicast ttl:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>The http port in error!</source>
        <translation>The http port in error!</translation>
    </message>
    <message>
        <source>The listen port in error!</source>
        <translation>The listen port in error!</translation>
    </message>
    <message>
        <source>The update port in error!</source>
        <translation>The update port in error!</translation>
    </message>
    <message>
        <source>The https port in error!</source>
        <translation>The https port in error!</translation>
    </message>
    <message>
        <source>The multicast ttl in error!</source>
        <translation>The multicast ttl in error!</translation>
    </message>
    <message>
        <source>The port parameters cannot be the same!</source>
        <translation>The port parameters cannot be the same!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>Port in use!</translation>
    </message>
    <message>
        <source>Server is restarting...</source>
        <translation>Server is restarting...</translation>
    </message>
</context>
<context>
    <name>FormParamReboot</name>
    <message>
        <source>reboot</source>
        <translation>reboot</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Do you want to reboot?</source>
        <translation>Do you want to reboot?</translation>
    </message>
    <message>
        <source>Reboot success!</source>
        <translation>Reboot success!</translation>
    </message>
    <message>
        <source>Reboot failure!</source>
        <translation>Reboot failure!</translation>
    </message>
</context>
<context>
    <name>FormParamReset</name>
    <message>
        <source>Reset All</source>
        <translation>Reset All</translation>
    </message>
    <message>
        <source>Video Encode</source>
        <translation>Video Encode</translation>
    </message>
    <message>
        <source>Audio Encode</source>
        <translation>Audio Encode</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Local Network</source>
        <translation>Local Network</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Device Reset</source>
        <translation>Device Reset</translation>
    </message>
    <message>
        <source>Module:</source>
        <translation>Module:</translation>
    </message>
    <message>
        <source>Retain IP</source>
        <translation>Retain IP</translation>
    </message>
    <message>
        <source>Retain Accout</source>
        <translation>Retain Accout</translation>
    </message>
    <message>
        <source>Retain Port</source>
        <translation>Retain Port</translation>
    </message>
    <message>
        <source>Retain PTZ</source>
        <translation>Retain PTZ</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Do you want to reset device?</source>
        <translation>Do you want to reset device?</translation>
    </message>
    <message>
        <source>Reset success,ready to reboot!</source>
        <translation>Reset success,ready to reboot!</translation>
    </message>
    <message>
        <source>Reset success!</source>
        <translation>Reset success!</translation>
    </message>
    <message>
        <source>Reset failure!</source>
        <translation>Reset failure!</translation>
    </message>
</context>
<context>
    <name>FormParamSd</name>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Total Capacity:</source>
        <translation>Total Capacity:</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Available Space:</source>
        <translation>Available Space:</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Formatting</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Formatting successfully!</source>
        <translation>Formatting successfully!</translation>
    </message>
    <message>
        <source>Formatting failure!</source>
        <translation>Formatting failure!</translation>
    </message>
    <message>
        <source>Formatting...</source>
        <translation>Formatting...</translation>
    </message>
</context>
<context>
    <name>FormParamSmtp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>SMTP Server Address:</source>
        <translation>SMTP Server Address:</translation>
    </message>
    <message>
        <source>SMTP Server Port:</source>
        <translation>SMTP Server Port:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Sender E-mail Address:</source>
        <translation>Sender E-mail Address:</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Recipient E-mail Address:</source>
        <translation>Recipient E-mail Address:</translation>
    </message>
    <message>
        <source>(Use &quot;;&quot; To sperate each address)</source>
        <translation>(Use &quot;;&quot; To sperate each address)</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Enable SSL</source>
        <translation>Enable SSL</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Email Test</source>
        <translation>Email Test</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>Port in use!</translation>
    </message>
    <message>
        <source>Smtp Testing...</source>
        <translation>Smtp Testing...</translation>
    </message>
    <message>
        <source>Smtp test success!</source>
        <translation>Smtp test success!</translation>
    </message>
    <message>
        <source>Smtp test failure!</source>
        <translation>Smtp test failure!</translation>
    </message>
    <message>
        <source>The server port in error!</source>
        <translation>The server port in error!</translation>
    </message>
    <message>
        <source>Server url special characters exist!</source>
        <translation>Server url special characters exist!</translation>
    </message>
    <message>
        <source>Sender addr special characters exist!</source>
        <translation>Sender addr special characters exist!</translation>
    </message>
    <message>
        <source>Account special characters exist!</source>
        <translation>Account special characters exist!</translation>
    </message>
    <message>
        <source>Password special characters exist!</source>
        <translation>Password special characters exist!</translation>
    </message>
    <message>
        <source>Recipient addr special characters exist!</source>
        <translation>Recipient addr special characters exist!</translation>
    </message>
    <message>
        <source>title is too long!</source>
        <translation>title is too long!</translation>
    </message>
</context>
<context>
    <name>FormParamUart</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Baud Rate:</source>
        <translation>Baud Rate:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>Stop Bit:</source>
        <translation>Stop Bit:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Constant 1</source>
        <translation>Constant 1</translation>
    </message>
    <message>
        <source>Constant 0</source>
        <translation>Constant 0</translation>
    </message>
    <message>
        <source>Channel%1</source>
        <translation>Channel%1</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Channel %1</translation>
    </message>
</context>
<context>
    <name>FormParamUpgrade</name>
    <message>
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Upgrade Firmware</source>
        <translation>Upgrade Firmware</translation>
    </message>
    <message>
        <source>Package Path:</source>
        <translation>Package Path:</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Update Files (*.dev);;All File (*.*)</source>
        <translation>Update Files (*.dev);;All File (*.*)</translation>
    </message>
    <message>
        <source>File opening failed!</source>
        <translation>File opening failed!</translation>
    </message>
    <message>
        <source>Failed to parse file!</source>
        <translation>Failed to parse file!</translation>
    </message>
    <message>
        <source>Not upgrade package file!</source>
        <translation>Not upgrade package file!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>Please select the upgrade package!</source>
        <translation>Please select the upgrade package!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamVideo</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Rotation and Mirror</source>
        <translation>Rotation and Mirror</translation>
    </message>
    <message>
        <source>Source Resolution:</source>
        <translation>Source Resolution:</translation>
    </message>
    <message>
        <source>Video System:</source>
        <translation>Video System:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>Mirror:</source>
        <translation>Mirror:</translation>
    </message>
    <message>
        <source>Crop X Pixels:</source>
        <translation>Crop X Pixels:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Crop Y Pixels:</source>
        <translation>Crop Y Pixels:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Video Encording</source>
        <translation>Video Encoding</translation>
    </message>
    <message>
        <source>Stream ID:</source>
        <translation>Stream ID:</translation>
    </message>
    <message>
        <source>Encode Type:</source>
        <translation>Encode Type:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profile:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>GOP Length:</source>
        <translation>GOP Length:</translation>
    </message>
    <message>
        <source>(1-128)frame</source>
        <translation>(1-128)frame</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Frame Rate:</translation>
    </message>
    <message>
        <source>Bitrate Type:</source>
        <translation>Bitrate Type:</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>(64-8192)kbps</source>
        <translation>(64-8192)kbps</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <source>(1-9)Higher is Better</source>
        <translation>(1-9)Higher is Better</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>270°</source>
        <translation>270°</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal &amp; Vertical</source>
        <translation>Horizontal &amp; Vertical</translation>
    </message>
    <message>
        <source>(%1-%2)frame (The length of GOV determines the number of images(I-VOPs, P-VOPs) in the GOV structure, it affects the fluency of video decoding)</source>
        <translation>(%1-%2)frame (The length of GOV determines the number of images(I-VOPs, P-VOPs) in the GOV structure, it affects the fluency of video decoding)</translation>
    </message>
</context>
<context>
    <name>FormPopConfigure</name>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>FormTabParam</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Time and Network</source>
        <translation>Time and Network</translation>
    </message>
    <message>
        <source>Media Setup</source>
        <translation>Media Setup</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>Schedule Setup</source>
        <translation>Schedule Setup</translation>
    </message>
    <message>
        <source>Alarm Setup</source>
        <translation>Alarm Setup</translation>
    </message>
    <message>
        <source>Services Security</source>
        <translation>Services Security</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Storage</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Device List</source>
        <translation>Device List</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>Date and Time</source>
        <translation>Date and Time</translation>
    </message>
    <message>
        <source>DDNS</source>
        <translation>DDNS</translation>
    </message>
    <message>
        <source>SMTP</source>
        <translation>SMTP</translation>
    </message>
    <message>
        <source>AlarmCenter</source>
        <translation>AlarmCenter</translation>
    </message>
    <message>
        <source>RS485</source>
        <translation>RS485</translation>
    </message>
    <message>
        <source>HTTPS</source>
        <translation>HTTPS</translation>
    </message>
    <message>
        <source>IP Address Filtering</source>
        <translation>IP Address Filtering</translation>
    </message>
    <message>
        <source>WIFIAP</source>
        <translation>WIFIAP</translation>
    </message>
    <message>
        <source>WIFI</source>
        <translation>WIFI</translation>
    </message>
    <message>
        <source>Video Setup</source>
        <translation>Video Setup</translation>
    </message>
    <message>
        <source>Image Setup</source>
        <translation>Image Setup</translation>
    </message>
    <message>
        <source>Audio Setup</source>
        <translation>Audio Setup</translation>
    </message>
    <message>
        <source>OSD</source>
        <translation>OSD</translation>
    </message>
    <message>
        <source>Privacy Mask</source>
        <translation>Privacy Mask</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>ROI</translation>
    </message>
    <message>
        <source>Stitch</source>
        <translation>Stitch</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>Motion Detection</translation>
    </message>
    <message>
        <source>Digital I/O Alarm</source>
        <translation>Digital I/O Alarm</translation>
    </message>
    <message>
        <source>Human Vehicle</source>
        <translation>Human Vehicle</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>Cross Line Detection</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>Perimeter Protection</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Face Detection</translation>
    </message>
    <message>
        <source>ONVIF</source>
        <translation>ONVIF</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>RTP</source>
        <translation>RTP</translation>
    </message>
    <message>
        <source>RTMP</source>
        <translation>RTMP</translation>
    </message>
    <message>
        <source>P2P Mobile View</source>
        <translation>P2P Mobile View</translation>
    </message>
    <message>
        <source>HIK</source>
        <translation>HIK</translation>
    </message>
    <message>
        <source>MEARI</source>
        <translation>MEARI</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>PTZ Control</translation>
    </message>
    <message>
        <source>PTZ Setup</source>
        <translation>PTZ Setup</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Digital Zoom</translation>
    </message>
    <message>
        <source>Special Preset</source>
        <translation>Special Preset</translation>
    </message>
    <message>
        <source>TF Card</source>
        <translation>TF Card</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>NAS</source>
        <translation>NAS</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Reboot</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Scheduled Restart</source>
        <translation>Scheduled Restart</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>Human Vehicle Detection</translation>
    </message>
    <message>
        <source>Mobile View</source>
        <translation>Mobile View</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
</context>
<context>
    <name>FormTabParamExport</name>
    <message>
        <source>Not supported by the camera, left out: %1</source>
        <translation>Not supported by the camera, left out: %1</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Custom parameters</source>
        <translation>Custom parameters</translation>
    </message>
    <message>
        <source>DeviceInfo:</source>
        <translation>DeviceInfo:</translation>
    </message>
    <message>
        <source>DeviceInfo</source>
        <translation>DeviceInfo</translation>
    </message>
    <message>
        <source>Basis:</source>
        <translation>Basis:</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>DDNS</source>
        <translation>DDNS</translation>
    </message>
    <message>
        <source>SMTP</source>
        <translation>SMTP</translation>
    </message>
    <message>
        <source>Alarm Center</source>
        <translation>Alarm Center</translation>
    </message>
    <message>
        <source>RS485</source>
        <translation>RS485</translation>
    </message>
    <message>
        <source>IP Filter</source>
        <translation>IP Filter</translation>
    </message>
    <message>
        <source>WIFI_AP</source>
        <translation>WIFI_AP</translation>
    </message>
    <message>
        <source>WIFI</source>
        <translation>WIFI</translation>
    </message>
    <message>
        <source>Media:</source>
        <translation>Media:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>OSD</source>
        <translation>OSD</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>ROI</translation>
    </message>
    <message>
        <source>Privacy Mask</source>
        <translation>Privacy Mask</translation>
    </message>
    <message>
        <source>Stitch</source>
        <translation>Stitch</translation>
    </message>
    <message>
        <source>Trigger:</source>
        <translation>Trigger:</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>CustomVoiceFile</source>
        <translation>CustomVoiceFile</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>AddVoice</source>
        <translation>AddVoice</translation>
    </message>
    <message>
        <source>ViewVoice</source>
        <translation>ViewVoice</translation>
    </message>
    <message>
        <source>(Only support MP3 files, total size not more than 20KB)</source>
        <translation>(Only support MP3 files, total size not more than 20KB)</translation>
    </message>
    <message>
        <source>Schedule:</source>
        <translation>Schedule:</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Alarm:</source>
        <translation>Alarm:</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Motion</translation>
    </message>
    <message>
        <source>I/0</source>
        <translation>I/0</translation>
    </message>
    <message>
        <source>DO</source>
        <translation>DO</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>Human Vehicle Detection</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>Cross Line Detection</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>Perimeter Protection</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Face Detection</translation>
    </message>
    <message>
        <source>Platform:</source>
        <translation>Platform:</translation>
    </message>
    <message>
        <source>ONVIF</source>
        <translation>ONVIF</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>RTP</source>
        <translation>RTP</translation>
    </message>
    <message>
        <source>RTMP</source>
        <translation>RTMP</translation>
    </message>
    <message>
        <source>HIK</source>
        <translation>HIK</translation>
    </message>
    <message>
        <source>MEARI</source>
        <translation>MEARI</translation>
    </message>
    <message>
        <source>Storage:</source>
        <translation>Storage:</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>NAS</source>
        <translation>NAS</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Username:</translation>
    </message>
    <message>
        <source>admin</source>
        <translation>admin</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>(Password length is 1-16)</source>
        <translation>(Password length is 1-16)</translation>
    </message>
    <message>
        <source>Certification:</source>
        <translation>Certification:</translation>
    </message>
    <message>
        <source>KcMark</source>
        <translation>KcMark</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Custom logo</source>
        <translation>Custom logo</translation>
    </message>
    <message>
        <source>Login page logo</source>
        <translation>Login page logo</translation>
    </message>
    <message>
        <source>(png, 525x70 64 depth)</source>
        <translation>(png, 525x70 64 depth)</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Live page logo</source>
        <translation>Live page logo</translation>
    </message>
    <message>
        <source>(png, 426x48 64 depth)</source>
        <translation>(png, 426x48 64 depth)</translation>
    </message>
    <message>
        <source>Custome ISP 2A</source>
        <translation>Custome ISP 2A</translation>
    </message>
    <message>
        <source>ISP_2A</source>
        <translation>ISP_2A</translation>
    </message>
    <message>
        <source>(Select a folder with only xxx.bin files, total size less than 1024 KB)</source>
        <translation>(Select a folder with only xxx.bin files, total size less than 1024 KB)</translation>
    </message>
    <message>
        <source>System parameters</source>
        <translation>System parameters</translation>
    </message>
    <message>
        <source>Sensor Type:</source>
        <translation>Sensor Type:</translation>
    </message>
    <message>
        <source>Allow custom sensor type</source>
        <translation>Allow custom sensor type</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>Light control modes:</source>
        <translation>Light control modes:</translation>
    </message>
    <message>
        <source>AudioIn</source>
        <translation>AudioIn</translation>
    </message>
    <message>
        <source>AudioOut</source>
        <translation>AudioOut</translation>
    </message>
    <message>
        <source>Disable face and pid</source>
        <translation>Disable face and pid</translation>
    </message>
    <message>
        <source>Third Stream</source>
        <translation>Third Stream</translation>
    </message>
    <message>
        <source>Dome</source>
        <translation>Dome</translation>
    </message>
    <message>
        <source>Custom dome config</source>
        <translation>Custom dome config</translation>
    </message>
    <message>
        <source>AddDomeXml</source>
        <translation>AddDomeXml</translation>
    </message>
    <message>
        <source>ViewDomeXml</source>
        <translation>ViewDomeXml</translation>
    </message>
    <message>
        <source>Others:</source>
        <translation>Others:</translation>
    </message>
    <message>
        <source>1/5 Shutter</source>
        <translation>1/5 Shutter</translation>
    </message>
    <message>
        <source>Audio denoise level</source>
        <translation>Audio denoise level</translation>
    </message>
    <message>
        <source>PAL_NTSC</source>
        <translation>PAL_NTSC</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>Digital Zoom</translation>
    </message>
    <message>
        <source>Sensor Flip</source>
        <translation>Sensor Flip</translation>
    </message>
    <message>
        <source>MD NoMutex</source>
        <translation>MD NoMutex</translation>
    </message>
    <message>
        <source>H265+</source>
        <translation>H265+</translation>
    </message>
    <message>
        <source>Module:</source>
        <translation>Module:</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD Card</translation>
    </message>
    <message>
        <source>StitchType:</source>
        <translation>StitchType:</translation>
    </message>
    <message>
        <source>Default language:</source>
        <translation>Default language:</translation>
    </message>
    <message>
        <source>List of Support（Neither choose to show support for all）</source>
        <translation>List of Support（Neither choose to show support for all）</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>German</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polish</translation>
    </message>
    <message>
        <source>Chinese_traditional</source>
        <translation>Chinese_traditional</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>Ukraine</source>
        <translation>Ukraine</translation>
    </message>
    <message>
        <source>Kyrgyz</source>
        <translation>Kyrgyz</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Czech</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Vietnam</source>
        <translation>Vietnam</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarian</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>Persian</translation>
    </message>
    <message>
        <source>Alarm OSD mark(Only enter numbers and letters,maximum length 10)</source>
        <translation>Alarm OSD mark(Only enter numbers and letters,maximum length 10)</translation>
    </message>
    <message>
        <source>Motion:</source>
        <translation>Motion:</translation>
    </message>
    <message>
        <source>Di:</source>
        <translation>Di:</translation>
    </message>
    <message>
        <source>Human:</source>
        <translation>Human:</translation>
    </message>
    <message>
        <source>Vehicle:</source>
        <translation>Vehicle:</translation>
    </message>
    <message>
        <source>Pet:</source>
        <translation>Pet:</translation>
    </message>
    <message>
        <source>Face:</source>
        <translation>Face:</translation>
    </message>
    <message>
        <source>Custom fixed osd</source>
        <translation>Custom fixed osd</translation>
    </message>
    <message>
        <source>Custom text:</source>
        <translation>Custom text:</translation>
    </message>
    <message>
        <source>Row:</source>
        <translation>Row:</translation>
    </message>
    <message>
        <source>(0-100)%</source>
        <translation>(0-100)%</translation>
    </message>
    <message>
        <source>Col:</source>
        <translation>Col:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Custom web language</source>
        <translation>Custom web language</translation>
    </message>
    <message>
        <source>Note:Please first select the language you want to customize from the drop-down list, and then add the customized language xml file.</source>
        <translation>Note:Please first select the language you want to customize from the drop-down list, and then add the customized language xml file.</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>AddXml</source>
        <translation>AddXml</translation>
    </message>
    <message>
        <source>ViewXml</source>
        <translation>ViewXml</translation>
    </message>
    <message>
        <source>Custom web plugin url</source>
        <translation>Custom web plugin url</translation>
    </message>
    <message>
        <source>Web plugin url:</source>
        <translation>Web plugin url:</translation>
    </message>
    <message>
        <source>Save config</source>
        <translation>Save config</translation>
    </message>
    <message>
        <source>Load config</source>
        <translation>Load config</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Device List</source>
        <translation>Device List</translation>
    </message>
    <message>
        <source>Unknown sensor type, please contact the administrator!(%1)</source>
        <translation>Unknown sensor type, please contact the administrator!(%1)</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Disable face and perimeter protection module!</source>
        <translation>Disable face and perimeter protection module!</translation>
    </message>
    <message>
        <source>Disable face module!</source>
        <translation>Disable face module!</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Infrared brightness</source>
        <translation>Infrared brightness</translation>
    </message>
    <message>
        <source>White brightness</source>
        <translation>White brightness</translation>
    </message>
    <message>
        <source>Smart brightness</source>
        <translation>Smart brightness</translation>
    </message>
    <message>
        <source>Kestrel</source>
        <translation>Kestrel</translation>
    </message>
    <message>
        <source>Osprey</source>
        <translation>Osprey</translation>
    </message>
    <message>
        <source>Heron</source>
        <translation>Heron</translation>
    </message>
    <message>
        <source>Plover</source>
        <translation>Plover</translation>
    </message>
    <message>
        <source>Merlin</source>
        <translation>Merlin</translation>
    </message>
    <message>
        <source>Egret</source>
        <translation>Egret</translation>
    </message>
    <message>
        <source>Lapwing</source>
        <translation>Lapwing</translation>
    </message>
    <message>
        <source>Harrier</source>
        <translation>Harrier</translation>
    </message>
    <message>
        <source>Falcon</source>
        <translation>Falcon</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>X-large</source>
        <translation>X-large</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Not Support</source>
        <translation>Not Support</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Exporting configuration</source>
        <translation>Exporting configuration</translation>
    </message>
    <message>
        <source>Logo Files (*.png);;All File (*.*)</source>
        <translation>Logo Files (*.png);;All File (*.*)</translation>
    </message>
    <message>
        <source>File login logo does not exist!</source>
        <translation>File login logo does not exist!</translation>
    </message>
    <message>
        <source>File live logo does not exist!</source>
        <translation>File live logo does not exist!</translation>
    </message>
    <message>
        <source>Select 2A Directory</source>
        <translation>Select 2A Directory</translation>
    </message>
    <message>
        <source>Please select a folder with only xxx.bin files, total size less than 1024 KB!</source>
        <translation>Please select a folder with only xxx.bin files, total size less than 1024 KB!</translation>
    </message>
    <message>
        <source>All Files (*.*);;Upload Files (*.xml);</source>
        <translation>All Files (*.*);;Upload Files (*.xml);</translation>
    </message>
    <message>
        <source>Invalid file. Only &apos;ptz_preset.xml&apos; is supported!</source>
        <translation>Invalid file. Only &apos;ptz_preset.xml&apos; is supported!</translation>
    </message>
    <message>
        <source>Files larger than 20kb!</source>
        <translation>Files larger than 20kb!</translation>
    </message>
    <message>
        <source>Total: %1 kb</source>
        <translation>Total: %1 kb</translation>
    </message>
    <message>
        <source>All Files (*.*);;Upload Files (*.mp3);</source>
        <translation>All Files (*.*);;Upload Files (*.mp3);</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.mp3 file!</source>
        <translation>Selected file is not a xxx.mp3 file!</translation>
    </message>
    <message>
        <source>The total file size of the audio file directory is greater than 20kb!</source>
        <translation>The total file size of the audio file directory is greater than 20kb!</translation>
    </message>
    <message>
        <source>Incorrect mp3 file!</source>
        <translation>Incorrect mp3 file!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Is the selection in the drop-down list in the desired language?</source>
        <translation>Is the selection in the drop-down list in the desired language?</translation>
    </message>
    <message>
        <source>All Files (*.*);;Web Language Files (*.xml);</source>
        <translation>All Files (*.*);;Web Language Files (*.xml);</translation>
    </message>
    <message>
        <source>Invalid file. Only XML files are supported!</source>
        <translation>Invalid file. Only XML files are supported!</translation>
    </message>
    <message>
        <source>Files larger than 100kb!</source>
        <translation>Files larger than 100kb!</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Failed to create account configuration!</source>
        <translation>Failed to create account configuration!</translation>
    </message>
    <message>
        <source>Failed to get configuration!</source>
        <translation>Failed to get configuration!</translation>
    </message>
    <message>
        <source>Create langeage sysinfo fail!</source>
        <translation>Create langeage sysinfo fail!</translation>
    </message>
    <message>
        <source>Failed to create preprocessing script!</source>
        <translation>Failed to create preprocessing script!</translation>
    </message>
    <message>
        <source>Error default language!</source>
        <translation>Error default language!</translation>
    </message>
    <message>
        <source>Error default password!</source>
        <translation>Error default password!</translation>
    </message>
    <message>
        <source>The custom sound file could not be found!</source>
        <translation>The custom sound file could not be found!</translation>
    </message>
    <message>
        <source>File ISP_2A does not exist!</source>
        <translation>File ISP_2A does not exist!</translation>
    </message>
    <message>
        <source>No custom modules!</source>
        <translation>No custom modules!</translation>
    </message>
    <message>
        <source>The custom dome xml file could not be found!</source>
        <translation>The custom dome xml file could not be found!</translation>
    </message>
    <message>
        <source>Compression custom web language fail!</source>
        <translation>Compression custom web language fail!</translation>
    </message>
    <message>
        <source>Generate Digital Zoom fail!</source>
        <translation>Generate Digital Zoom fail!</translation>
    </message>
    <message>
        <source>Export configuration successfully!</source>
        <translation>Export configuration successfully!</translation>
    </message>
    <message>
        <source>The isp 2a path is empty!</source>
        <translation>The isp 2a path is empty!</translation>
    </message>
    <message>
        <source>Failed to export parameters!</source>
        <translation>Failed to export parameters!</translation>
    </message>
    <message>
        <source>Update Files (*.dev)</source>
        <translation>Update Files (*.dev)</translation>
    </message>
    <message>
        <source>Velmora Files (*.qvx)</source>
        <translation>Velmora Files (*.qvx)</translation>
    </message>
    <message>
        <source>The default language is out of scope, please tick it again!</source>
        <translation>The default language is out of scope, please tick it again!</translation>
    </message>
    <message>
        <source>The file failed to open!</source>
        <translation>The file failed to open!</translation>
    </message>
    <message>
        <source>Save configuration successfully!</source>
        <translation>Save configuration successfully!</translation>
    </message>
    <message>
        <source>Failed to parse the file!</source>
        <translation>Failed to parse the file!</translation>
    </message>
    <message>
        <source>Loading configuration successful!</source>
        <translation>Loading configuration successful!</translation>
    </message>
</context>
<context>
    <name>FormTabSearch</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>ALL</source>
        <translation>ALL</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Selected:</source>
        <translation>Selected:</translation>
    </message>
    <message>
        <source>NetCard</source>
        <translation>NetCard</translation>
    </message>
    <message>
        <source>HW Decode</source>
        <translation>HW Decode</translation>
    </message>
    <message>
        <source>Open Audio</source>
        <translation>Open Audio</translation>
    </message>
    <message>
        <source>Original Scale</source>
        <translation>Original Scale</translation>
    </message>
    <message>
        <source>Stop Search</source>
        <translation>Stop Search</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>Clean</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Batch Reset</source>
        <translation>Batch Reset</translation>
    </message>
    <message>
        <source>Batch Reboot</source>
        <translation>Batch Reboot</translation>
    </message>
    <message>
        <source>All Subnet</source>
        <translation>All Subnet</translation>
    </message>
    <message>
        <source>Upgrade Firmware</source>
        <translation>Upgrade Firmware</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Config IP</source>
        <translation>Config IP</translation>
    </message>
    <message>
        <source>Batch Set Passwd</source>
        <translation>Batch Set Passwd</translation>
    </message>
    <message>
        <source>Talk</source>
        <translation>Talk</translation>
    </message>
    <message>
        <source>All NetCards</source>
        <translation>All NetCards</translation>
    </message>
    <message>
        <source>Start Search</source>
        <translation>Start Search</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Disable</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>HTTP port</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>SN</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>Running time</source>
        <translation>Running time</translation>
    </message>
    <message>
        <source>Machine type</source>
        <translation>Machine type</translation>
    </message>
    <message>
        <source>PTZ type</source>
        <translation>PTZ type</translation>
    </message>
    <message>
        <source>AF version</source>
        <translation>AF version</translation>
    </message>
    <message>
        <source>Standard zoom module</source>
        <translation>Standard zoom module</translation>
    </message>
    <message>
        <source>Long-range zoom module</source>
        <translation>Long-range zoom module</translation>
    </message>
    <message>
        <source>Compact zoom module</source>
        <translation>Compact zoom module</translation>
    </message>
    <message>
        <source>Pan-tilt head</source>
        <translation>Pan-tilt head</translation>
    </message>
    <message>
        <source>Pan-tilt zoom head</source>
        <translation>Pan-tilt zoom head</translation>
    </message>
    <message>
        <source>Speed dome module</source>
        <translation>Speed dome module</translation>
    </message>
    <message>
        <source>Upgrade success</source>
        <translation>Upgrade success</translation>
    </message>
    <message>
        <source>Send data: %1%2</source>
        <translation>Send data: %1%2</translation>
    </message>
    <message>
        <source>Program installation: %1%2</source>
        <translation>Program installation: %1%2</translation>
    </message>
    <message>
        <source>Sending failure</source>
        <translation>Sending failure</translation>
    </message>
    <message>
        <source>Preparing to send...</source>
        <translation>Preparing to send...</translation>
    </message>
    <message>
        <source>Upgrade failure %1</source>
        <translation>Upgrade failure %1</translation>
    </message>
    <message>
        <source>IP being modified...</source>
        <translation>IP being modified...</translation>
    </message>
    <message>
        <source>Modify IP successfully</source>
        <translation>Modify IP successfully</translation>
    </message>
    <message>
        <source>Failed to modify IP</source>
        <translation>Failed to modify IP</translation>
    </message>
    <message>
        <source>Turn on talk</source>
        <translation>Turn on talk</translation>
    </message>
    <message>
        <source>Turn off talk</source>
        <translation>Turn off talk</translation>
    </message>
    <message>
        <source>Talk exception</source>
        <translation>Talk exception</translation>
    </message>
    <message>
        <source>Configuration success</source>
        <translation>Configuration success</translation>
    </message>
    <message>
        <source>Login failed!</source>
        <translation>Login failed!</translation>
    </message>
    <message>
        <source>Login successful!</source>
        <translation>Login successful!</translation>
    </message>
    <message>
        <source>The password is not secure, please change the password in time!</source>
        <translation>The password is not secure, please change the password in time!</translation>
    </message>
    <message>
        <source>Reset failed!</source>
        <translation>Reset failed!</translation>
    </message>
    <message>
        <source>Reset successful,ready to reboot</source>
        <translation>Reset successful,ready to reboot</translation>
    </message>
    <message>
        <source>Reboot failed!</source>
        <translation>Reboot failed!</translation>
    </message>
    <message>
        <source>Rebooting...</source>
        <translation>Rebooting...</translation>
    </message>
    <message>
        <source>Open all subnet failed!</source>
        <translation>Open all subnet failed!</translation>
    </message>
    <message>
        <source>Open all subnet!</source>
        <translation>Open all subnet!</translation>
    </message>
    <message>
        <source>Close all subnet failed!</source>
        <translation>Close all subnet failed!</translation>
    </message>
    <message>
        <source>Close all subnet!</source>
        <translation>Close all subnet!</translation>
    </message>
    <message>
        <source>%1Day %2Hour %3Min %4Sec</source>
        <translation>%1Day %2Hour %3Min %4Sec</translation>
    </message>
    <message>
        <source>%1Hour %2Min %3Sec</source>
        <translation>%1Hour %2Min %3Sec</translation>
    </message>
    <message>
        <source>%1Min %2Sec</source>
        <translation>%1Min %2Sec</translation>
    </message>
    <message>
        <source>%1Sec</source>
        <translation>%1Sec</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Do you want to reset?</source>
        <translation>Do you want to reset?</translation>
    </message>
    <message>
        <source>Do you want to reboot?</source>
        <translation>Do you want to reboot?</translation>
    </message>
    <message>
        <source>Do you want to open all subnet onvif?</source>
        <translation>Do you want to open all subnet onvif?</translation>
    </message>
    <message>
        <source>Do you want to close all subnet onvif?</source>
        <translation>Do you want to close all subnet onvif?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Last task not completed!</source>
        <translation>Last task not completed!</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Update Files (*.dev);;All File (*.*)</source>
        <translation>Update Files (*.dev);;All File (*.*)</translation>
    </message>
    <message>
        <source>Failed to parse file!</source>
        <translation>Failed to parse file!</translation>
    </message>
    <message>
        <source>Not upgrade package file!</source>
        <translation>Not upgrade package file!</translation>
    </message>
    <message>
        <source>Please select the upgrade package!</source>
        <translation>Please select the upgrade package!</translation>
    </message>
    <message>
        <source>File opening failed!</source>
        <translation>File opening failed!</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Reboot</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Customization</source>
        <translation>Customization</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Copy OriginMAC</source>
        <translation>Copy OriginMAC</translation>
    </message>
    <message>
        <source>Copy MAC</source>
        <translation>Copy MAC</translation>
    </message>
    <message>
        <source>Copy Serial</source>
        <translation>Copy Serial</translation>
    </message>
    <message>
        <source>Copy Version</source>
        <translation>Copy Version</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Copy All</translation>
    </message>
    <message>
        <source>Reboot Successful</source>
        <translation>Reboot Successful</translation>
    </message>
    <message>
        <source>Failure to reboot</source>
        <translation>Failure to reboot</translation>
    </message>
    <message>
        <source>Reset Successful,ready to reboot</source>
        <translation>Reset Successful,ready to reboot</translation>
    </message>
    <message>
        <source>Failure to reset</source>
        <translation>Failure to reset</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>HTTP Port:</source>
        <translation>HTTP Port:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Software Version:</translation>
    </message>
    <message>
        <source>Mac:</source>
        <translation>Mac:</translation>
    </message>
    <message>
        <source>SN:</source>
        <translation>SN:</translation>
    </message>
    <message>
        <source>Device name:</source>
        <translation>Device name:</translation>
    </message>
    <message>
        <source>Running time:</source>
        <translation>Running time:</translation>
    </message>
    <message>
        <source>Machine type:</source>
        <translation>Machine type:</translation>
    </message>
    <message>
        <source>PTZ type:</source>
        <translation>PTZ type:</translation>
    </message>
    <message>
        <source>AF version:</source>
        <translation>AF version:</translation>
    </message>
    <message>
        <source>IP Config</source>
        <translation>IP Config</translation>
    </message>
    <message>
        <source>User password settings</source>
        <translation>User password settings</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Video Window</source>
        <translation>Video Window</translation>
    </message>
    <message>
        <source>Information</source>
        <comment>device information window</comment>
        <translation>Information</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2x2</source>
        <translation>2x2</translation>
    </message>
    <message>
        <source>3x3</source>
        <translation>3x3</translation>
    </message>
    <message>
        <source>4x4</source>
        <translation>4x4</translation>
    </message>
    <message>
        <source>5x5</source>
        <translation>5x5</translation>
    </message>
</context>
<context>
    <name>FormUiSkin</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Skin:</source>
        <translation>Skin:</translation>
    </message>
    <message>
        <source>Custom Skin</source>
        <translation>Custom Skin</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Font Color</translation>
    </message>
    <message>
        <source>Panel Color</source>
        <translation>Panel Color</translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation>Border Color</translation>
    </message>
    <message>
        <source>Normal Color Start</source>
        <translation>Normal Color Start</translation>
    </message>
    <message>
        <source>Normal Color End</source>
        <translation>Normal Color End</translation>
    </message>
    <message>
        <source>Dark Coloar Start</source>
        <translation>Dark Coloar Start</translation>
    </message>
    <message>
        <source>Dark Coloar End</source>
        <translation>Dark Coloar End</translation>
    </message>
    <message>
        <source>Hight Color</source>
        <translation>Hight Color</translation>
    </message>
    <message>
        <source>Note:Closing the window will clear the user-defined color configuration, please export the configuration file in time to save the current configuration.</source>
        <translation>Note:Closing the window will clear the user-defined color configuration, please export the configuration file in time to save the current configuration.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>All Files (*.*);;Skin Files (*.css);</source>
        <translation>All Files (*.*);;Skin Files (*.css);</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.css file!</source>
        <translation>Selected file is not a xxx.css file!</translation>
    </message>
    <message>
        <source>CSS Files (*.css);;All Files (*)</source>
        <translation>CSS Files (*.css);;All Files (*)</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>Widget</source>
        <translation>Widget</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Configurations</source>
        <translation>Configurations</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
</context>
<context>
    <name>QUIMessageBoxDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The device is upgrading. The changes will take effect after the next restart!</source>
        <translation>The device is upgrading. The changes will take effect after the next restart!</translation>
    </message>
</context>
<context>
    <name>FormParamImg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>MainStream</source>
        <translation>MainStream</translation>
    </message>
    <message>
        <source>HW Decode</source>
        <translation>HW Decode</translation>
    </message>
    <message>
        <source>WDR Mode:</source>
        <translation>WDR Mode:</translation>
    </message>
    <message>
        <source>WDR Level:</source>
        <translation>WDR Level:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>White Balance:</source>
        <translation>White Balance:</translation>
    </message>
    <message>
        <source>RG Gain:</source>
        <translation>RG Gain:</translation>
    </message>
    <message>
        <source>GR Gain:</source>
        <translation>GR Gain:</translation>
    </message>
    <message>
        <source>GB Gain:</source>
        <translation>GB Gain:</translation>
    </message>
    <message>
        <source>BG Gain:</source>
        <translation>BG Gain:</translation>
    </message>
    <message>
        <source>(0-100)</source>
        <translation>(0-100)</translation>
    </message>
    <message>
        <source>Day-Night Mode:</source>
        <translation>Day-Night Mode:</translation>
    </message>
    <message>
        <source>Exposure Mode:</source>
        <translation>Exposure Mode:</translation>
    </message>
    <message>
        <source>Max Shutter:</source>
        <translation>Max Shutter:</translation>
    </message>
    <message>
        <source>Fixed Shutter:</source>
        <translation>Fixed Shutter:</translation>
    </message>
    <message>
        <source>Max Gain:</source>
        <translation>Max Gain:</translation>
    </message>
    <message>
        <source>Fixed Gain:</source>
        <translation>Fixed Gain:</translation>
    </message>
    <message>
        <source>MeteringMode:</source>
        <translation>MeteringMode:</translation>
    </message>
    <message>
        <source>Anti-flicker:</source>
        <translation>Anti-flicker:</translation>
    </message>
    <message>
        <source>Switch Mode:</source>
        <translation>Switch Mode:</translation>
    </message>
    <message>
        <source>D2N Threshold:</source>
        <translation>D2N Threshold:</translation>
    </message>
    <message>
        <source>N2D Threshold:</source>
        <translation>N2D Threshold:</translation>
    </message>
    <message>
        <source>Day Profile:</source>
        <translation>Day Profile:</translation>
    </message>
    <message>
        <source>Night Profile:</source>
        <translation>Night Profile:</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>Sensitivity:</translation>
    </message>
    <message>
        <source>Light Mode:</source>
        <translation>Light Mode:</translation>
    </message>
    <message>
        <source>LED Control Mode:</source>
        <translation>LED Control Mode:</translation>
    </message>
    <message>
        <source>Infrared brightness:</source>
        <translation>Infrared brightness:</translation>
    </message>
    <message>
        <source>White brightness:</source>
        <translation>White brightness:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Saturation:</translation>
    </message>
    <message>
        <source>Sharpness:</source>
        <translation>Sharpness:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Contrast:</translation>
    </message>
    <message>
        <source>DeNoise:</source>
        <translation>DeNoise:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Day profile</source>
        <translation>Day profile</translation>
    </message>
    <message>
        <source>Night profile</source>
        <translation>Night profile</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Passive</source>
        <translation>Passive</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Infrared</source>
        <translation>Infrared</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Smart</source>
        <translation>Smart</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Auto Day-Night Switch</source>
        <translation>Auto Day-Night Switch</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>AWB</source>
        <translation>AWB</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Reset success!</source>
        <translation>Reset success!</translation>
    </message>
    <message>
        <source>Reset failure!</source>
        <translation>Reset failure!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Strong light inhibition</source>
        <translation>Strong light inhibition</translation>
    </message>
    <message>
        <source>Customization</source>
        <translation>Customization</translation>
    </message>
    <message>
        <source>50HZ</source>
        <translation>50HZ</translation>
    </message>
    <message>
        <source>60HZ</source>
        <translation>60HZ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>DWDR</source>
        <translation>DWDR</translation>
    </message>
    <message>
        <source>WDR</source>
        <translation>WDR</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Black White</source>
        <translation>Black White</translation>
    </message>
</context>
<context>
    <name>FormParamHik</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Identity Authentication</source>
        <translation>Identity Authentication</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>Port in use!</translation>
    </message>
    <message>
        <source>The port in error!</source>
        <translation>The port in error!</translation>
    </message>
</context>
<context>
    <name>FormParamMeari</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Identity Authentication</source>
        <translation>Identity Authentication</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>Port in use!</translation>
    </message>
    <message>
        <source>The port in error!</source>
        <translation>The port in error!</translation>
    </message>
</context>
<context>
    <name>FormParamRtsp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Identity Authentication</source>
        <translation>Identity Authentication</translation>
    </message>
    <message>
        <source>RTSP Port:</source>
        <translation>RTSP Port:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>RTSPS Port:</source>
        <translation>RTSPS Port:</translation>
    </message>
    <message>
        <source>Video Control Identifier:</source>
        <translation>Video Control Identifier:</translation>
    </message>
    <message>
        <source>(Empty string represents default value)</source>
        <translation>(Empty string represents default value)</translation>
    </message>
    <message>
        <source>Audio Control Identifier:</source>
        <translation>Audio Control Identifier:</translation>
    </message>
    <message>
        <source>Talkback Control indentifier:</source>
        <translation>Talkback Control identifier:</translation>
    </message>
    <message>
        <source>MTU:</source>
        <translation>MTU:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>RTSP main stream path:</source>
        <translation>RTSP main stream path:</translation>
    </message>
    <message>
        <source>RTSP sub stream path:</source>
        <translation>RTSP sub stream path:</translation>
    </message>
    <message>
        <source>RTSPS main stream path:</source>
        <translation>RTSPS main stream path:</translation>
    </message>
    <message>
        <source>RTSPS sub stream path:</source>
        <translation>RTSPS sub stream path:</translation>
    </message>
    <message>
        <source>CGI main stream snapshot path:</source>
        <translation>CGI main stream snapshot path:</translation>
    </message>
    <message>
        <source>CGI sub stream snapshot path:</source>
        <translation>CGI sub stream snapshot path:</translation>
    </message>
    <message>
        <source>The mtu in error!</source>
        <translation>The mtu in error!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>Port in use!</translation>
    </message>
    <message>
        <source>The port in error!</source>
        <translation>The port in error!</translation>
    </message>
</context>
<context>
    <name>FormParamMotion</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>(3-600)s</source>
        <translation>(3-600)s</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>Action trigger</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>FormParamIO</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm In Port</source>
        <translation>Alarm In Port</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>(3-600)s</source>
        <translation>(3-600)s</translation>
    </message>
    <message>
        <source>Alarm Out Port</source>
        <translation>Alarm Out Port</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>Action trigger</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Normally Closed</source>
        <translation>Normally Closed</translation>
    </message>
    <message>
        <source>Normally Open</source>
        <translation>Normally Open</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Channel %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>FormParamSchedule</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Schedule Name</source>
        <translation>Schedule Name</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Schedule Time</source>
        <translation>Schedule Time</translation>
    </message>
</context>
<context>
    <name>ClickableLineEdit</name>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>FormParamWifi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>WIFI</source>
        <translation>WIFI</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Watch AP</source>
        <translation>Watch AP</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Authentication Type:</source>
        <translation>Authentication Type:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>view</source>
        <translation>view</translation>
    </message>
    <message>
        <source>Encryption Method:</source>
        <translation>Encryption Method:</translation>
    </message>
    <message>
        <source>IPv4 Address</source>
        <translation>IPv4 Address</translation>
    </message>
    <message>
        <source>DHCP(Obtain IP Address Automatically)</source>
        <translation>DHCP(Obtain IP Address Automatically)</translation>
    </message>
    <message>
        <source>Static IP(Confiture the IP address manually)</source>
        <translation>Static IP(Confiture the IP address manually)</translation>
    </message>
    <message>
        <source>IPv4 Address:</source>
        <translation>IPv4 Address:</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>Subnet Mask:</translation>
    </message>
    <message>
        <source>IPv4 Default Gateway:</source>
        <translation>IPv4 Default Gateway:</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Automatically obtain DNS Server</source>
        <translation>Automatically obtain DNS Server</translation>
    </message>
    <message>
        <source>Static DNS Server</source>
        <translation>Static DNS Server</translation>
    </message>
    <message>
        <source>Preferred DNS Server:</source>
        <translation>Preferred DNS Server:</translation>
    </message>
    <message>
        <source>Alternative DNS Server:</source>
        <translation>Alternative DNS Server:</translation>
    </message>
    <message>
        <source>DHCP DNS Server:</source>
        <translation>DHCP DNS Server:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Invalid IP</source>
        <translation>Invalid IP</translation>
    </message>
    <message>
        <source>Invalid SubMask</source>
        <translation>Invalid SubMask</translation>
    </message>
    <message>
        <source>Invalid Gateway</source>
        <translation>Invalid Gateway</translation>
    </message>
    <message>
        <source>IP and gateway not in the same subnet</source>
        <translation>IP and gateway not in the same subnet</translation>
    </message>
    <message>
        <source>Password must be 8 to 16 characters long, including numbers, letters, or normal characters!</source>
        <translation>Password must be 8 to 16 characters long, including numbers, letters, or normal characters!</translation>
    </message>
    <message>
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message>
        <source>Device is online!</source>
        <translation>Device is online!</translation>
    </message>
    <message>
        <source>The device is not online!</source>
        <translation>The device is not online!</translation>
    </message>
    <message>
        <source>ssid error!</source>
        <translation>ssid error!</translation>
    </message>
    <message>
        <source>IPv4 address error!</source>
        <translation>IPv4 address error!</translation>
    </message>
    <message>
        <source>IPv4 subnet mask error!</source>
        <translation>IPv4 subnet mask error!</translation>
    </message>
    <message>
        <source>IPv4 gatway error!</source>
        <translation>IPv4 gatway error!</translation>
    </message>
    <message>
        <source>DNS1 error!</source>
        <translation>DNS1 error!</translation>
    </message>
    <message>
        <source>DNS2 error!</source>
        <translation>DNS2 error!</translation>
    </message>
    <message>
        <source>Invalid DNS</source>
        <translation>Invalid DNS</translation>
    </message>
    <message>
        <source>The static address is written to the current device only.</source>
        <translation>The static address is written to the current device only.</translation>
    </message>
    <message>
        <source>WIFI Scan</source>
        <translation>WIFI Scan</translation>
    </message>
</context>
<context>
    <name>FormParamWifiScan</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Authentication Type</source>
        <translation>Authentication Type</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Strength(dBm)</source>
        <translation>Strength(dBm)</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Scanning...</translation>
    </message>
</context>
<context>
    <name>FormParamWifiAp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Gateway Address:</source>
        <translation>Gateway Address:</translation>
    </message>
    <message>
        <source>Connection Count:</source>
        <translation>Connection Count:</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>ssid error!</source>
        <translation>ssid error!</translation>
    </message>
    <message>
        <source>Password must be 8 to 16 characters long, including numbers, letters, or normal characters!</source>
        <translation>Password must be 8 to 16 characters long, including numbers, letters, or normal characters!</translation>
    </message>
    <message>
        <source>Invalid default gateway!</source>
        <translation>Invalid default gateway!</translation>
    </message>
    <message>
        <source>WIFI Connections</source>
        <translation>WIFI Connections</translation>
    </message>
</context>
<context>
    <name>FormParamWifiApConnect</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>IPv4 Address</source>
        <translation>IPv4 Address</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
</context>
<context>
    <name>FormParamDigitalZoom</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Maximum Multiple:</source>
        <translation>Maximum Multiple:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamPtzSetup</name>
    <message>
        <source>No %1 to run at power-on!</source>
        <translation>No %1 to run at power-on!</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Idle Action</source>
        <translation>Idle Action</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Action Type:</source>
        <translation>Action Type:</translation>
    </message>
    <message>
        <source>Action ID:</source>
        <translation>Action ID:</translation>
    </message>
    <message>
        <source>Wait Time:</source>
        <translation>Wait Time:</translation>
    </message>
    <message>
        <source>(1-3600s)</source>
        <translation>(1-3600s)</translation>
    </message>
    <message>
        <source>Power on Action</source>
        <translation>Power on Action</translation>
    </message>
    <message>
        <source>Auto-Tracking</source>
        <translation>Auto-Tracking</translation>
    </message>
    <message>
        <source>Enable auto-tracking</source>
        <translation>Enable auto-tracking</translation>
    </message>
    <message>
        <source>Target Lose Return Time:</source>
        <translation>Target Lose Return Time:</translation>
    </message>
    <message>
        <source>(10-120)s</source>
        <translation>(10-120)s</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Tour</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Last Action</source>
        <translation>Last Action</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamSpecialPreset</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable Auto Tracking:</source>
        <translation>Enable Auto Tracking:</translation>
    </message>
    <message>
        <source>Disable Auto Tracking:</source>
        <translation>Disable Auto Tracking:</translation>
    </message>
    <message>
        <source>Enable Auto Patrol:</source>
        <translation>Enable Auto Patrol:</translation>
    </message>
    <message>
        <source>Enable Idle Action:</source>
        <translation>Enable Idle Action:</translation>
    </message>
    <message>
        <source>Disable Idle Action:</source>
        <translation>Disable Idle Action:</translation>
    </message>
    <message>
        <source>Idle Action Type:</source>
        <translation>Idle Action Type:</translation>
    </message>
    <message>
        <source>Lens Init:</source>
        <translation>Lens Init:</translation>
    </message>
    <message>
        <source>Reset Factory Default:</source>
        <translation>Reset Factory Default:</translation>
    </message>
    <message>
        <source>Start Wiper:</source>
        <translation>Start Wiper:</translation>
    </message>
    <message>
        <source>set 253 + call 252</source>
        <translation>set 253 + call 252</translation>
    </message>
    <message>
        <source>set 253 + call 252 (if lens still unsharp : set 106 + call 64)</source>
        <translation>set 253 + call 252 (if lens still unsharp : set 106 + call 64)</translation>
    </message>
    <message>
        <source>call 105 (90s start)</source>
        <translation>call 105 (90s start)</translation>
    </message>
    <message>
        <source>set 105</source>
        <translation>set 105</translation>
    </message>
    <message>
        <source>call 101 (preset 1), call 102 (360 scan), call 103 (A-B scan), call 104 (patrol 1)</source>
        <translation>call 101 (preset 1), call 102 (360 scan), call 103 (A-B scan), call 104 (patrol 1)</translation>
    </message>
    <message>
        <source>call 115</source>
        <translation>call 115</translation>
    </message>
    <message>
        <source>call 41</source>
        <translation>call 41</translation>
    </message>
    <message>
        <source>set 88 + call 97 (Guard position tracking), call 98 (patrol tracking)</source>
        <translation>set 88 + call 97 (Guard position tracking), call 98 (patrol tracking)</translation>
    </message>
    <message>
        <source>call 96</source>
        <translation>call 96</translation>
    </message>
    <message>
        <source>call 101</source>
        <translation>call 101</translation>
    </message>
    <message>
        <source>set 125 (300s start)</source>
        <translation>set 125 (300s start)</translation>
    </message>
    <message>
        <source>call 125</source>
        <translation>call 125</translation>
    </message>
    <message>
        <source>set 106 + call 64</source>
        <translation>set 106 + call 64</translation>
    </message>
    <message>
        <source>call 71 (wipe 3 times)</source>
        <translation>call 71 (wipe 3 times)</translation>
    </message>
    <message>
        <source>set 56 + call 56 or set 92 + call 92 (Guard position tracking), call 57 (patrol tracking)</source>
        <translation>set 56 + call 56 or set 92 + call 92 (Guard position tracking), call 57 (patrol tracking)</translation>
    </message>
    <message>
        <source>call 58 or call 94</source>
        <translation>call 58 or call 94</translation>
    </message>
    <message>
        <source>set 56 + call 56 (Guard position tracking), call 57 (patrol tracking)</source>
        <translation>set 56 + call 56 (Guard position tracking), call 57 (patrol tracking)</translation>
    </message>
    <message>
        <source>call 58</source>
        <translation>call 58</translation>
    </message>
    <message>
        <source>call 111</source>
        <translation>call 111</translation>
    </message>
    <message>
        <source>call 111 + call 222</source>
        <translation>call 111 + call 222</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
</context>
<context>
    <name>FFmpegWidgetContainer</name>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
</context>
<context>
    <name>FormParamVideoView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>CH %1</source>
        <translation>CH %1</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>SnapShot</source>
        <translation>SnapShot</translation>
    </message>
    <message>
        <source>Screenshot current video</source>
        <translation>Screenshot current video</translation>
    </message>
    <message>
        <source>Screenshot all videos</source>
        <translation>Screenshot all videos</translation>
    </message>
    <message>
        <source>Open screenshot directory</source>
        <translation>Open screenshot directory</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Start recording MP4</source>
        <translation>Start recording MP4</translation>
    </message>
    <message>
        <source>Record stop</source>
        <translation>Record stop</translation>
    </message>
    <message>
        <source>Open video directory</source>
        <translation>Open video directory</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>Main stream</source>
        <translation>Main stream</translation>
    </message>
    <message>
        <source>Sub stream</source>
        <translation>Sub stream</translation>
    </message>
    <message>
        <source>Third stream</source>
        <translation>Third stream</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Channel_1</source>
        <translation>Channel_1</translation>
    </message>
    <message>
        <source>Channel_2</source>
        <translation>Channel_2</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>Decoder</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
</context>
<context>
    <name>VideoBox</name>
    <message>
        <source>Screen</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Switch to %1 %2</source>
        <translation>Switch to %1 %2</translation>
    </message>
</context>
<context>
    <name>VideoFFmpeg</name>
    <message>
        <source>CH %1</source>
        <translation>CH %1</translation>
    </message>
</context>
<context>
    <name>FormParamRtmp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Stream Type:</source>
        <translation>Stream Type:</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>App Name:</source>
        <translation>App Name:</translation>
    </message>
    <message>
        <source>Stream ID:</source>
        <translation>Stream ID:</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>Port in use!</translation>
    </message>
    <message>
        <source>This stream cannot be pushed!</source>
        <translation>This stream cannot be pushed!</translation>
    </message>
    <message>
        <source>Server special characters exist!</source>
        <translation>Server special characters exist!</translation>
    </message>
    <message>
        <source>The app name special characters exist!</source>
        <translation>The app name special characters exist!</translation>
    </message>
    <message>
        <source>The stream ID special characters exist!</source>
        <translation>The stream ID special characters exist!</translation>
    </message>
    <message>
        <source>Port in error!</source>
        <translation>Port in error!</translation>
    </message>
    <message>
        <source>The push address is invalid!</source>
        <translation>The push address is invalid!</translation>
    </message>
    <message>
        <source>The following steps are an example of forwarding the video stream to your live-streaming service:</source>
        <translation>The following steps are an example of forwarding the video stream to your live-streaming service:</translation>
    </message>
    <message>
        <source>1. You must be registered with your live-streaming service for live streaming.</source>
        <translation>1. You must be registered with your live-streaming service for live streaming.</translation>
    </message>
    <message>
        <source>2. Live streaming must be activated in your account there.</source>
        <translation>2. Live streaming must be activated in your account there.</translation>
    </message>
    <message>
        <source>(Help)</source>
        <translation>(Help)</translation>
    </message>
    <message>
        <source>3. Open your live dashboard:</source>
        <translation>3. Open your live dashboard:</translation>
    </message>
    <message>
        <source>4. Find out your RTMP-URL and the unique streaming ID.</source>
        <translation>4. Find out your RTMP-URL and the unique streaming ID.</translation>
    </message>
    <message>
        <source>will look like:</source>
        <translation>will look like:</translation>
    </message>
    <message>
        <source>5. Enable and save</source>
        <translation>5. Enable and save</translation>
    </message>
    <message>
        <source>Note: Please try to use H264/AAC encoding.</source>
        <translation>Note: Please try to use H264/AAC encoding.</translation>
    </message>
    <message>
        <source>The default is 1935</source>
        <translation>The default is 1935</translation>
    </message>
</context>
<context>
    <name>FormParamRtp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Send Stream:</source>
        <translation>Send Stream:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>MTU:</source>
        <translation>MTU:</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>Port in use!</translation>
    </message>
    <message>
        <source>IP address error!</source>
        <translation>IP address error!</translation>
    </message>
    <message>
        <source>The port in error!</source>
        <translation>The port in error!</translation>
    </message>
    <message>
        <source>The mtu in error!</source>
        <translation>The mtu in error!</translation>
    </message>
</context>
<context>
    <name>FormParamSmart</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Image Blink:</source>
        <translation>Image Blink:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>Action trigger</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Detection Area Box</source>
        <translation>Detection Area Box</translation>
    </message>
    <message>
        <source>Video Border</source>
        <translation>Video Border</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>Perimeter Protection</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Face Detection</translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation>Face detection</translation>
    </message>
    <message>
        <source> will disable </source>
        <translation> will disable </translation>
    </message>
    <message>
        <source>.Continue?</source>
        <translation>.Continue?</translation>
    </message>
    <message>
        <source> are running，The operation is not allowed!</source>
        <translation> are running，The operation is not allowed!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Show detection area border</source>
        <translation>Show detection area border</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>Cross Line Detection</translation>
    </message>
    <message>
        <source>Enabling Human Vehicle Detection</source>
        <translation>Enabling Human Vehicle Detection</translation>
    </message>
</context>
<context>
    <name>FormParamLcd</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Image Blink:</source>
        <translation>Image Blink:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>Action trigger</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Detection Area Box</source>
        <translation>Detection Area Box</translation>
    </message>
    <message>
        <source>Video Border</source>
        <translation>Video Border</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>Perimeter Protection</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Face Detection</translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation>Face detection</translation>
    </message>
    <message>
        <source> will disable </source>
        <translation> will disable </translation>
    </message>
    <message>
        <source>.Continue?</source>
        <translation>.Continue?</translation>
    </message>
    <message>
        <source> are running，The operation is not allowed!</source>
        <translation> are running，The operation is not allowed!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Show Target box</source>
        <translation>Show Target box</translation>
    </message>
    <message>
        <source>Show rule line</source>
        <translation>Show rule line</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>(3-255)s</source>
        <translation>(3-255)s</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>Sensitivity:</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>Threshold:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>Human Vehicle Detection</translation>
    </message>
    <message>
        <source>Enabling Cross Line Detection</source>
        <translation>Enabling Cross Line Detection</translation>
    </message>
</context>
<context>
    <name>FormParamSmartArea</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Regional parameters</source>
        <translation>Regional parameters</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>Rule:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Human detection</source>
        <translation>Human detection</translation>
    </message>
    <message>
        <source>Vehicle detection</source>
        <translation>Vehicle detection</translation>
    </message>
    <message>
        <source>Motorcycle detection</source>
        <translation>Motorcycle detection</translation>
    </message>
    <message>
        <source>Bicycle detection</source>
        <translation>Bicycle detection</translation>
    </message>
    <message>
        <source>Pet detection</source>
        <translation>Pet detection</translation>
    </message>
    <message>
        <source>Show Target box</source>
        <translation>Show Target box</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>(3-255)s</source>
        <translation>(3-255)s</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>Sensitivity:</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>Threshold:</translation>
    </message>
</context>
<context>
    <name>FormParamFaceArea</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Regional parameters</source>
        <translation>Regional parameters</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>Rule:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamPidArea</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Regional parameters</source>
        <translation>Regional parameters</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>Rule:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Human detection</source>
        <translation>Human detection</translation>
    </message>
    <message>
        <source>Vehicle detection</source>
        <translation>Vehicle detection</translation>
    </message>
    <message>
        <source>Motorcycle detection</source>
        <translation>Motorcycle detection</translation>
    </message>
    <message>
        <source>Bicycle detection</source>
        <translation>Bicycle detection</translation>
    </message>
    <message>
        <source>Pet detection</source>
        <translation>Pet detection</translation>
    </message>
</context>
<context>
    <name>FormParamHttps</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>HTTPS Ceritificate:</source>
        <translation>HTTPS Ceritificate:</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>(xxx.crt)</source>
        <translation>(xxx.crt)</translation>
    </message>
    <message>
        <source>HTTPS Private Key:</source>
        <translation>HTTPS Private Key:</translation>
    </message>
    <message>
        <source>(xxx.key)</source>
        <translation>(xxx.key)</translation>
    </message>
    <message>
        <source>HTTPS Private KeyPassword:</source>
        <translation>HTTPS Private KeyPassword:</translation>
    </message>
    <message>
        <source>(optional or xxx.pwd)</source>
        <translation>(optional or xxx.pwd)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>All Files (*.*);;Upload Files (*.crt);</source>
        <translation>All Files (*.*);;Upload Files (*.crt);</translation>
    </message>
    <message>
        <source>All Files (*.*);;Upload Files (*.key);</source>
        <translation>All Files (*.*);;Upload Files (*.key);</translation>
    </message>
    <message>
        <source>All Files (*.*);;Upload Files (*.pwd);</source>
        <translation>All Files (*.*);;Upload Files (*.pwd);</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.crt file!</source>
        <translation>Selected file is not a xxx.crt file!</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.key file!</source>
        <translation>Selected file is not a xxx.key file!</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.pwd file!</source>
        <translation>Selected file is not a xxx.pwd file!</translation>
    </message>
    <message>
        <source>File opening failed!</source>
        <translation>File opening failed!</translation>
    </message>
    <message>
        <source>The file is too large!</source>
        <translation>The file is too large!</translation>
    </message>
    <message>
        <source>Add success!</source>
        <translation>Add success!</translation>
    </message>
    <message>
        <source>Server is restarting...</source>
        <translation>Server is restarting...</translation>
    </message>
</context>
<context>
    <name>FormParamIpFiltering</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable IP Address Filtering</source>
        <translation>Enable IP Address Filtering</translation>
    </message>
    <message>
        <source>Filter Type:</source>
        <translation>Filter Type:</translation>
    </message>
    <message>
        <source>Enter IP Address:</source>
        <translation>Enter IP Address:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Allow List</source>
        <translation>Allow List</translation>
    </message>
    <message>
        <source>Deny List</source>
        <translation>Deny List</translation>
    </message>
    <message>
        <source>IP address error!</source>
        <translation>IP address error!</translation>
    </message>
    <message>
        <source>Address already exists in list!</source>
        <translation>Address already exists in list!</translation>
    </message>
    <message>
        <source>Please enter the allowed IP address!</source>
        <translation>Please enter the allowed IP address!</translation>
    </message>
    <message>
        <source>The address list is full!</source>
        <translation>The address list is full!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>IP address filtering will be turned off! delete or not?</source>
        <translation>IP address filtering will be turned off! delete or not?</translation>
    </message>
</context>
<context>
    <name>FormParamAlarmCenter</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Server Address:</source>
        <translation>Server Address:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>Port in use!</translation>
    </message>
    <message>
        <source>Server address special characters exist!</source>
        <translation>Server address special characters exist!</translation>
    </message>
    <message>
        <source>The port in error!</source>
        <translation>The port in error!</translation>
    </message>
</context>
<context>
    <name>FormParamIOTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Alarm Time</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>Sunday:</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>Monday:</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>Tuesday:</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>Wednesday:</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>Thursday:</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>Friday:</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>Saturday:</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>Full-time</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</translation>
    </message>
</context>
<context>
    <name>FormParamMotionTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Alarm Time</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>Sunday:</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>Monday:</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>Tuesday:</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>Wednesday:</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>Thursday:</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>Friday:</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>Saturday:</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>Full-time</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</translation>
    </message>
</context>
<context>
    <name>FormParamSmartTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Alarm Time</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>Sunday:</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>Monday:</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>Tuesday:</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>Wednesday:</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>Thursday:</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>Friday:</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>Saturday:</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>Full-time</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</translation>
    </message>
</context>
<context>
    <name>FormParamFaceTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Alarm Time</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>Sunday:</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>Monday:</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>Tuesday:</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>Wednesday:</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>Thursday:</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>Friday:</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>Saturday:</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>Full-time</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</translation>
    </message>
</context>
<context>
    <name>FormParamPidTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Alarm Time</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>Sunday:</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>Monday:</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>Tuesday:</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>Wednesday:</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>Thursday:</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>Friday:</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>Saturday:</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>Full-time</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</translation>
    </message>
</context>
<context>
    <name>FormParamLcdTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Alarm Time</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>Sunday:</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>Monday:</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>Tuesday:</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>Wednesday:</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>Thursday:</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>Friday:</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>Saturday:</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>Full-time</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</translation>
    </message>
</context>
<context>
    <name>FormParamScheduleTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Schedule Time</source>
        <translation>Schedule Time</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>Sunday:</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>Monday:</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>Tuesday:</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>Wednesday:</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>Thursday:</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>Friday:</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>Saturday:</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>Full-time</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Action Name</source>
        <translation>Action Name</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</translation>
    </message>
</context>
<context>
    <name>FormParamOsd</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>MainStream</source>
        <translation>MainStream</translation>
    </message>
    <message>
        <source>HW Decode</source>
        <translation>HW Decode</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>Font Size:</translation>
    </message>
    <message>
        <source>Enable Title</source>
        <translation>Enable Title</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Row:</source>
        <translation>Row:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Col:</source>
        <translation>Col:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Enable Time</source>
        <translation>Enable Time</translation>
    </message>
    <message>
        <source>Time Format:</source>
        <translation>Time Format:</translation>
    </message>
    <message>
        <source>12/24 Hour:</source>
        <translation>12/24 Hour:</translation>
    </message>
    <message>
        <source>User Define ID:</source>
        <translation>User Define ID:</translation>
    </message>
    <message>
        <source>Type text:</source>
        <translation>Type text:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>Content:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>X-large</source>
        <translation>X-large</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Automatic Black and White</source>
        <translation>Automatic Black and White</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Time row</source>
        <translation>Time row</translation>
    </message>
    <message>
        <source>Time column</source>
        <translation>Time column</translation>
    </message>
    <message>
        <source>Title row</source>
        <translation>Title row</translation>
    </message>
    <message>
        <source>Title column</source>
        <translation>Title column</translation>
    </message>
    <message>
        <source>User OSD row</source>
        <translation>User OSD row</translation>
    </message>
    <message>
        <source>User OSD column</source>
        <translation>User OSD column</translation>
    </message>
    <message>
        <source>Alarm OSD row</source>
        <translation>Alarm OSD row</translation>
    </message>
    <message>
        <source>Alarm OSD column</source>
        <translation>Alarm OSD column</translation>
    </message>
    <message>
        <source>%1: enter a whole percent from 0 to 100!</source>
        <translation>%1: enter a whole percent from 0 to 100!</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Font Size</translation>
    </message>
    <message>
        <source>Title and Time</source>
        <translation>Title and Time</translation>
    </message>
    <message>
        <source>User OSD</source>
        <translation>User OSD</translation>
    </message>
    <message>
        <source>Alarm OSD</source>
        <translation>Alarm OSD</translation>
    </message>
</context>
<context>
    <name>FormParamOnvif</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Open the intercom</source>
        <translation>Open the intercom</translation>
    </message>
    <message>
        <source>Time Synchronization</source>
        <translation>Time Synchronization</translation>
    </message>
    <message>
        <source>Parameter Synchronization</source>
        <translation>Parameter Synchronization</translation>
    </message>
    <message>
        <source>Identity Authentication</source>
        <translation>Identity Authentication</translation>
    </message>
    <message>
        <source>IP compatible mode</source>
        <translation>IP compatible mode</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Custom ONVIF idetification</source>
        <translation>Custom ONVIF identification</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <translation>Manufacturer:</translation>
    </message>
    <message>
        <source>(Empty is the default value)</source>
        <translation>(Empty is the default value)</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>Hardware:</source>
        <translation>Hardware:</translation>
    </message>
    <message>
        <source>tip:Onvif idetification parameter customization!</source>
        <translation>Tip: ONVIF identification parameter customization!</translation>
    </message>
    <message>
        <source>Configuration success! The device will reboot</source>
        <translation>Configuration success! The device will reboot</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamMobileView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable Mobile Monitoring</source>
        <translation>Enable Mobile Monitoring</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>UID:</source>
        <translation>UID:</translation>
    </message>
    <message>
        <source>Scan The QR Code To Add Device</source>
        <translation>Scan The QR Code To Add Device</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>QR code generation failure!</source>
        <translation>QR code generation failure!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamTrigger</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Trigger Name:</source>
        <translation>Trigger Name:</translation>
    </message>
    <message>
        <source>Trigger Type:</source>
        <translation>Trigger Type:</translation>
    </message>
    <message>
        <source>Act Mode:</source>
        <translation>Act Mode:</translation>
    </message>
    <message>
        <source>Straem ID:</source>
        <translation>Straem ID:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Interval:</translation>
    </message>
    <message>
        <source>(1-3600)s</source>
        <translation>(1-3600)s</translation>
    </message>
    <message>
        <source>Stream ID:</source>
        <translation>Stream ID:</translation>
    </message>
    <message>
        <source>RecordTime:</source>
        <translation>RecordTime:</translation>
    </message>
    <message>
        <source>ActionTime:</source>
        <translation>ActionTime:</translation>
    </message>
    <message>
        <source>(10-3600)s</source>
        <translation>(10-3600)s</translation>
    </message>
    <message>
        <source>Record Audio:</source>
        <translation>Record Audio:</translation>
    </message>
    <message>
        <source>Record TimeLapse:</source>
        <translation>Record TimeLapse:</translation>
    </message>
    <message>
        <source>Playback Frame Rate Type:</source>
        <translation>Playback Frame Rate Type:</translation>
    </message>
    <message>
        <source>Playback Frame Rate:</source>
        <translation>Playback Frame Rate:</translation>
    </message>
    <message>
        <source>Pre Record Time:</source>
        <translation>Pre Record Time:</translation>
    </message>
    <message>
        <source>(0-5)s</source>
        <translation>(0-5)s</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Flicker Frequency:</source>
        <translation>Flicker Frequency:</translation>
    </message>
    <message>
        <source>Min Action Time:</source>
        <translation>Min Action Time:</translation>
    </message>
    <message>
        <source>Voice File:</source>
        <translation>Voice File:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Voice Count:</source>
        <translation>Voice Count:</translation>
    </message>
    <message>
        <source>(1-20)</source>
        <translation>(1-20)</translation>
    </message>
    <message>
        <source>PTZ Action Type:</source>
        <translation>PTZ Action Type:</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>Save Type:</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>NAS</source>
        <translation>NAS</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activate</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Deactivate</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Snapshot</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>PTZ</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Relay</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Reboot</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Once</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Tour</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Stream%1</source>
        <translation>Stream%1</translation>
    </message>
    <message>
        <source>Action Name</source>
        <translation>Action Name</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>This action type is not supported!</source>
        <translation>This action type is not supported!</translation>
    </message>
    <message>
        <source>Action name is repeated, please re-enter!</source>
        <translation>Action name is repeated, please re-enter!</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Upload Files (*.mp3);;All File (*.*)</source>
        <translation>Upload Files (*.mp3);;All File (*.*)</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.mp3 file!</source>
        <translation>Selected file is not a xxx.mp3 file!</translation>
    </message>
    <message>
        <source>File opening failed!</source>
        <translation>File opening failed!</translation>
    </message>
    <message>
        <source>The file is too large!</source>
        <translation>The file is too large!</translation>
    </message>
    <message>
        <source>Incorrect mp3 file!</source>
        <translation>Incorrect mp3 file!</translation>
    </message>
    <message>
        <source>Add success!</source>
        <translation>Add success!</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>FormParamTalk</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>OpenTalk</source>
        <translation>OpenTalk</translation>
    </message>
    <message>
        <source>CloseTalk</source>
        <translation>CloseTalk</translation>
    </message>
</context>
<context>
    <name>FormParamLcdArea</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Regional parameters</source>
        <translation>Regional parameters</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>Rule:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Human detection</source>
        <translation>Human detection</translation>
    </message>
    <message>
        <source>Vehicle detection</source>
        <translation>Vehicle detection</translation>
    </message>
    <message>
        <source>Motorcycle detection</source>
        <translation>Motorcycle detection</translation>
    </message>
    <message>
        <source>Bicycle detection</source>
        <translation>Bicycle detection</translation>
    </message>
    <message>
        <source>Pet detection</source>
        <translation>Pet detection</translation>
    </message>
    <message>
        <source>Direct:</source>
        <translation>Direct:</translation>
    </message>
    <message>
        <source>A-&gt;B</source>
        <translation>A-&gt;B</translation>
    </message>
    <message>
        <source>B-&gt;A</source>
        <translation>B-&gt;A</translation>
    </message>
    <message>
        <source>A&lt;--&gt;B</source>
        <translation>A&lt;--&gt;B</translation>
    </message>
</context>
<context>
    <name>FormParamMotionArea</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Motion Area</source>
        <translation>Motion Area</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>Sensitivity:</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>Threshold:</translation>
    </message>
</context>
<context>
    <name>FormParamFace</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Show Face Score</source>
        <translation>Show Face Score</translation>
    </message>
    <message>
        <source>Show Target box</source>
        <translation>Show Target box</translation>
    </message>
    <message>
        <source>Show detection area border</source>
        <translation>Show detection area border</translation>
    </message>
    <message>
        <source>Image Blink:</source>
        <translation>Image Blink:</translation>
    </message>
    <message>
        <source>Snap Mode:</source>
        <translation>Snap Mode:</translation>
    </message>
    <message>
        <source>Preferred face count:</source>
        <translation>Preferred face count:</translation>
    </message>
    <message>
        <source>(1-3)</source>
        <translation>(1-3)</translation>
    </message>
    <message>
        <source>Periodic time:</source>
        <translation>Periodic time:</translation>
    </message>
    <message>
        <source>(1-1800)s</source>
        <translation>(1-1800)s</translation>
    </message>
    <message>
        <source>Minimum Pixel:</source>
        <translation>Minimum Pixel:</translation>
    </message>
    <message>
        <source>Maximum Pixel:</source>
        <translation>Maximum Pixel:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>(1-255)s</source>
        <translation>(1-255)s</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>Sensitivity:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>Threshold:</translation>
    </message>
    <message>
        <source>Image Upload:</source>
        <translation>Image Upload:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>(%1-%2)px</source>
        <translation>(%1-%2)px</translation>
    </message>
    <message>
        <source>Effect Priority</source>
        <translation>Effect Priority</translation>
    </message>
    <message>
        <source>Speed Priority</source>
        <translation>Speed Priority</translation>
    </message>
    <message>
        <source>Periodic Selection</source>
        <translation>Periodic Selection</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Face+Original</source>
        <translation>Face+Original</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Detection Area Box</source>
        <translation>Detection Area Box</translation>
    </message>
    <message>
        <source>Video Border</source>
        <translation>Video Border</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>Action trigger</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>Human Vehicle Detection</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>Cross Line Detection</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>Perimeter Protection</translation>
    </message>
    <message>
        <source>Enabling Face detection</source>
        <translation>Enabling Face detection</translation>
    </message>
    <message>
        <source> will disable </source>
        <translation> will disable </translation>
    </message>
    <message>
        <source>.Continue?</source>
        <translation>.Continue?</translation>
    </message>
    <message>
        <source> are running，The operation is not allowed!</source>
        <translation> are running，The operation is not allowed!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>FormParamPid</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Show Target box</source>
        <translation>Show Target box</translation>
    </message>
    <message>
        <source>Show Rule line</source>
        <translation>Show Rule line</translation>
    </message>
    <message>
        <source>Image Blink:</source>
        <translation>Image Blink:</translation>
    </message>
    <message>
        <source>Direct:</source>
        <translation>Direct:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>(3-255)s</source>
        <translation>(3-255)s</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>Sensitivity:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>Threshold:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>Enter+Leave</source>
        <translation>Enter+Leave</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Detection Area Box</source>
        <translation>Detection Area Box</translation>
    </message>
    <message>
        <source>Video Border</source>
        <translation>Video Border</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>Action trigger</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>Human Vehicle Detection</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>Cross Line Detection</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>Face Detection</translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation>Face detection</translation>
    </message>
    <message>
        <source>Enabling Perimeter Protection</source>
        <translation>Enabling Perimeter Protection</translation>
    </message>
    <message>
        <source> will disable </source>
        <translation> will disable </translation>
    </message>
    <message>
        <source>.Continue?</source>
        <translation>.Continue?</translation>
    </message>
    <message>
        <source> are running，The operation is not allowed!</source>
        <translation> are running，The operation is not allowed!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>FormParamPtz</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>MainStream</source>
        <translation>MainStream</translation>
    </message>
    <message>
        <source>HW Decode</source>
        <translation>HW Decode</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>up</source>
        <translation>up</translation>
    </message>
    <message>
        <source>down</source>
        <translation>down</translation>
    </message>
    <message>
        <source>left</source>
        <translation>left</translation>
    </message>
    <message>
        <source>right</source>
        <translation>right</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>stop</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>IRIS</source>
        <translation>IRIS</translation>
    </message>
    <message>
        <source>Auto Track</source>
        <translation>Auto Track</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>Wiper</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Tour</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
</context>
<context>
    <name>FormParamPtzPreset</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Preset ID:</source>
        <translation>Preset ID:</translation>
    </message>
    <message>
        <source>(1-254)</source>
        <translation>(1-254)</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Preset Name:</source>
        <translation>Preset Name:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Preset ID</source>
        <translation>Preset ID</translation>
    </message>
    <message>
        <source>Preset Name</source>
        <translation>Preset Name</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
</context>
<context>
    <name>FormParamPtzTour</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Tour ID</source>
        <translation>Tour ID</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Tour ID:</source>
        <translation>Tour ID:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Interval:</translation>
    </message>
    <message>
        <source>(Sec)</source>
        <translation>(Sec)</translation>
    </message>
    <message>
        <source>Preset ID:</source>
        <translation>Preset ID:</translation>
    </message>
    <message>
        <source>Preset List:</source>
        <translation>Preset List:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
</context>
<context>
    <name>FormParamPtzTrack</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Track ID</source>
        <translation>Track ID</translation>
    </message>
    <message>
        <source>Track Name</source>
        <translation>Track Name</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Track ID:</source>
        <translation>Track ID:</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ready to record,please wait!</source>
        <translation>Ready to record, please wait!</translation>
    </message>
    <message>
        <source>Recording!</source>
        <translation>Recording!</translation>
    </message>
    <message>
        <source>Stop recording!</source>
        <translation>Stop recording!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamMask</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Set area id:</source>
        <translation>Set area id:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamRoi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Set area id:</source>
        <translation>Set area id:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Stream:</source>
        <translation>Stream:</translation>
    </message>
    <message>
        <source>Stream%1</source>
        <translation>Stream%1</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormParamStitch</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>MainStream</source>
        <translation>MainStream</translation>
    </message>
    <message>
        <source>HW Decode</source>
        <translation>HW Decode</translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation>Distance:</translation>
    </message>
    <message>
        <source>(1-50000)mm</source>
        <translation>(1-50000)mm</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>The distance param in error!</source>
        <translation>The distance param in error!</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>ParamPage</name>
    <message>
        <source>Login failed!</source>
        <translation>Login failed!</translation>
    </message>
    <message>
        <source>The password is not secure, please change the password in time!</source>
        <translation>The password is not secure, please change the password in time!</translation>
    </message>
    <message>
        <source>The text is too long!</source>
        <translation>The text is too long!</translation>
    </message>
</context>
<context>
    <name>SkinWindowGuard</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The skin makes a window larger than the screen!</source>
        <translation>The skin makes a window larger than the screen!</translation>
    </message>
</context>
</TS>
